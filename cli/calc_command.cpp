#include "cli/calc_command.h"

#include "calc/errors.h"
#include "calc/form_model.h"
#include "cli/exit_codes.h"
#include "cli/notice_text.h"

#include <ostream>

namespace ostrevo::cli {

int RunCalculation(const CalcRequest& request, std::ostream& out, std::ostream& err) {
    // The lines and the notice's caption and text come in the request's
    // language; the errors keep their one wording.
    TCalcButtonResult result;
    try {
        result = PressCalculate(request.mode,
                                ModeFieldValues(request.mode, request.textA, request.textB),
                                request.decimalSeparator, request.language);
    } catch (const CalcError& error) {
        err << ErrorBoxText(error.what()) << '\n';
        return ExitError;
    }
    if (result.notice) {
        err << NoticeLine(*result.notice) << '\n';
        return ExitNotice;
    }
    for (const std::string& line : result.lines) {
        out << line << '\n';
    }
    return ExitOk;
}

} // namespace ostrevo::cli
