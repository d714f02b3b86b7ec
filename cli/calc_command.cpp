#include "calc_command.h"

#include "calc/calculate.h"
#include "calc/errors.h"
#include "exit_codes.h"
#include "notice_text.h"

#include <ostream>

namespace ostrevo::cli {

int RunCalculation(const CalcRequest& request, std::ostream& out, std::ostream& err) {
    TCalcOutcome outcome;
    try {
        // The voltage text, the R1 text, the R2 text: each mode leaves the
        // field of the value it computes empty, as the window does.
        switch (request.mode) {
        case ctOutputVoltage:
            outcome =
                Calculate(request.mode, "", request.textA, request.textB, request.decimalSeparator);
            break;
        case ctR1Res:
            outcome =
                Calculate(request.mode, request.textA, "", request.textB, request.decimalSeparator);
            break;
        case ctR2Res:
            outcome =
                Calculate(request.mode, request.textA, request.textB, "", request.decimalSeparator);
            break;
        }
    } catch (const CalcError& error) {
        err << ErrorBoxText(error.what()) << '\n';
        return ExitError;
    }
    if (outcome.notice) {
        err << NoticeLine(*outcome.notice) << '\n';
        return ExitNotice;
    }
    for (const std::string& line : outcome.lines) {
        out << line << '\n';
    }
    return ExitOk;
}

} // namespace ostrevo::cli
