/*
 * Turns the form's state into what a Calculate press shows. The field texts go to Calculate, and
 * its outcome becomes either result lines or, through NoticeView, a captioned box with its
 * buttons. No state is kept between calls.
 */
#include "calc/form_model.h"

#include "calc/calculate.h"

namespace ostrevo {

std::optional<TCalcType> CalcTypeFromIndex(int index) {
    for (const TCalcType mode : CalcTypes) {
        // Compared rather than cast, so an index outside CalcTypes can't become a mode.
        if (index == mode) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string_view NoticeCaption(TNoticeKind kind, TLanguage language) {
    switch (kind) {
    case nkError:
        return Text(tkErrorCaption, language);
    case nkQuestion:
        return Text(tkQuestionCaption, language);
    case nkWarning:
        return Text(tkWarningCaption, language);
    case nkInformation:
        return Text(tkInformationCaption, language);
    }
    return {};
}

std::optional<TNoticeView> NoticeView(const TNotice& notice, TLanguage language) {
    const std::string_view caption = NoticeCaption(notice.kind, language);
    if (caption.empty()) {
        return std::nullopt;
    }
    TNoticeView view{notice.kind, caption, notice.kind == nkQuestion ? nbYesNo : nbOk, notice.text};
    for (char& ch : view.text) {
        if (ch == '\r') {
            ch = '\n';
        }
    }
    return view;
}

TFieldValues ModeFieldValues(TCalcType mode, std::string_view first, std::string_view second) {
    const TModeLayout layout = ModeLayout(mode);
    TFieldValues fields{};
    // For ctR1Res, first lands in cfOutputVoltage and second in cfR2Res. Only views are stored, so
    // the caller's strings must outlive the result.
    fields[std::size_t(layout.inputs[0])] = first;
    fields[std::size_t(layout.inputs[1])] = second;
    return fields;
}

TCalcButtonResult PressCalculate(std::optional<TCalcType> mode, const TFieldValues& fields,
                                 char decimalSeparator, TLanguage language) {
    TCalcOutcome outcome = Calculate(mode, fields[cfOutputVoltage], fields[cfR1Res],
                                     fields[cfR2Res], decimalSeparator, language);
    TCalcButtonResult result;
    if (outcome.notice) {
        // Any lines in the outcome are dropped here; a notice of an unlisted kind leaves both
        // members empty.
        result.notice = NoticeView(*outcome.notice, language);
    } else {
        result.lines = std::move(outcome.lines);
    }
    return result;
}

} // namespace ostrevo
