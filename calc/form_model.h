#pragma once

#include "calc/calc_types.h"
#include "calc/texts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the main window does, without the widgets: which field each mode
// computes, what the Calculate button leaves on the form and how a notice is
// shown. Every front end (the Qt window, the Windows window, ostrevo-calc)
// wires its own controls to this and decides nothing of its own.
namespace ostrevo {

// The three input fields, in the order the modes number them: mode i
// computes field i.
enum TCalcField : int {
    cfOutputVoltage = 0,
    cfR1Res = 1,
    cfR2Res = 2,
};
inline constexpr std::array<TCalcField, 3> CalcFields = {cfOutputVoltage, cfR1Res, cfR2Res};
inline constexpr std::array<TCalcType, 3> CalcTypes = {ctOutputVoltage, ctR1Res, ctR2Res};

// The mode chosen when the window opens.
inline constexpr TCalcType StartCalcType = ctOutputVoltage;

struct TModeLayout {
    TCalcField result;                // disabled and emptied while the mode is chosen
    std::array<TCalcField, 2> inputs; // read by Calculate, in the field order
    TTextKey caption;                 // the mode selector's item
    TTextKey heading;                 // the first line of the results
};

constexpr TModeLayout ModeLayout(TCalcType mode) {
    switch (mode) {
    case ctR1Res:
        return {cfR1Res, {cfOutputVoltage, cfR2Res}, tkR1Mode, tkR1Heading};
    case ctR2Res:
        return {cfR2Res, {cfOutputVoltage, cfR1Res}, tkR2Mode, tkR2Heading};
    case ctOutputVoltage:
    default:
        return {cfOutputVoltage, {cfR1Res, cfR2Res}, tkOutputVoltageMode, tkOutputVoltageHeading};
    }
}

// The mode of a selector item index; none for -1 (nothing chosen) or any
// index past the items.
std::optional<TCalcType> CalcTypeFromIndex(int index);

// Whether a field takes input: all do until a mode is chosen, then all but
// the one the mode computes.
constexpr bool FieldEnabled(std::optional<TCalcType> mode, TCalcField field) {
    return !mode || ModeLayout(*mode).result != field;
}

// The caption over each field, the unit after it and the name assistive tools
// read for it.
struct TFieldTexts {
    TTextKey label;
    TTextKey unit;
    TTextKey name;
};
constexpr TFieldTexts FieldTexts(TCalcField field) {
    switch (field) {
    case cfR1Res:
        return {tkR1Label, tkOhmUnit, tkR1Name};
    case cfR2Res:
        return {tkR2Label, tkOhmUnit, tkR2Name};
    case cfOutputVoltage:
    default:
        return {tkOutputVoltageLabel, tkVoltUnit, tkOutputVoltageName};
    }
}

// How a notice box looks: its caption, its icon (the kind's) and its buttons.
enum TNoticeButtons : int {
    nbOk,
    nbYesNo,
};
struct TNoticeView {
    TNoticeKind kind = nkInformation;
    std::string_view caption;
    TNoticeButtons buttons = nbOk;
    std::string text; // lines broken by "\n"

    friend bool operator==(const TNoticeView&, const TNoticeView&) = default;
};

// The caption a notice of this kind is shown under, in the language; empty
// for a value outside TNoticeKind.
std::string_view NoticeCaption(TNoticeKind kind, TLanguage language);

// The box for a notice, captioned in the language; none for a kind outside
// TNoticeKind, which shows nothing.
std::optional<TNoticeView> NoticeView(const TNotice& notice, TLanguage language);

// What pressing Calculate leaves on the form: the results box, emptied first,
// receives `lines` and is scrolled to its top; then `notice`, if any, is shown.
struct TCalcButtonResult {
    std::vector<std::string> lines;
    std::optional<TNoticeView> notice;
};

// The three fields' texts, indexed by TCalcField; a front end passes what its
// fields hold and Calculate reads the two the mode needs.
using TFieldValues = std::array<std::string_view, 3>;

// The fields of a mode's two inputs filled with first and second, in field
// order; the field the mode computes stays empty, as the window leaves it.
TFieldValues ModeFieldValues(TCalcType mode, std::string_view first, std::string_view second);

// The lines and the notice come in the language. Throws the CalcError
// family, as Calculate does: the front end's general error box shows it, with
// the results box left empty.
TCalcButtonResult PressCalculate(std::optional<TCalcType> mode, const TFieldValues& fields,
                                 char decimalSeparator, TLanguage language);

} // namespace ostrevo
