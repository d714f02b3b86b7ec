/*
 * Exercises the calculator form's logic with plain values, without a window. A selector index
 * becomes an optional mode, the mode decides which two fields are read and which one is computed,
 * and a button press turns the field texts into either result lines or a notice. Bad numbers and
 * impossible arithmetic leave as exceptions instead. Separator and language are passed into each
 * press, so the same inputs can be checked in Russian and in English.
 */
#include "calc/errors.h"
#include "calc/form_model.h"
#include "calc/texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostrevo {
namespace {

// An index outside the list gives nullopt, the same "no mode" value that FieldEnabled and
// PressCalculate take below; -1 and 3 are the nearest misses on either side.
TEST(CalcTypeFromIndex, OnlyTheSelectorsItemsAreModes) {
    EXPECT_EQ(CalcTypeFromIndex(0), ctOutputVoltage);
    EXPECT_EQ(CalcTypeFromIndex(1), ctR1Res);
    EXPECT_EQ(CalcTypeFromIndex(2), ctR2Res);
    for (const int index : {-1, 3, 1000, -1000}) {
        EXPECT_EQ(CalcTypeFromIndex(index), std::nullopt) << index;
    }
}

// Mode i computes field i and reads the other two; with no mode every field
// takes input.
TEST(ModeLayout, EachModeComputesItsOwnFieldFromTheOtherTwo) {
    for (const TCalcType mode : CalcTypes) {
        SCOPED_TRACE(int(mode));
        const TModeLayout layout = ModeLayout(mode);
        EXPECT_EQ(int(layout.result), int(mode));
        // Strictly rising order also proves that the two inputs are different fields.
        EXPECT_LT(layout.inputs[0], layout.inputs[1]);
        for (const TCalcField field : CalcFields) {
            const bool isInput = field == layout.inputs[0] || field == layout.inputs[1];
            // On two bools this is an exclusive or: a field is an input or the result, never both
            // and never neither.
            EXPECT_NE(isInput, field == layout.result);
            EXPECT_EQ(FieldEnabled(mode, field), isInput);
            EXPECT_TRUE(FieldEnabled(std::nullopt, field));
        }
    }
    // The command line's two texts land in the mode's input fields, in order.
    EXPECT_EQ(ModeFieldValues(ctOutputVoltage, "240", "720"), (TFieldValues{"", "240", "720"}));
    EXPECT_EQ(ModeFieldValues(ctR1Res, "5", "720"), (TFieldValues{"5", "", "720"}));
    EXPECT_EQ(ModeFieldValues(ctR2Res, "5", "240"), (TFieldValues{"5", "240", ""}));
}

TEST(NoticeView, CaptionButtonsAndLineBreaksFollowTheKind) {
    const struct {
        TNoticeKind kind;
        const char* caption;
        TNoticeButtons buttons;
    } cases[] = {
        {nkError, "Ошибка", nbOk},
        {nkQuestion, "Вопрос", nbYesNo},
        {nkWarning, "Внимание", nbOk},
        {nkInformation, "Информация", nbOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Messages carry '\r' as their line break and the view must hand out '\n'; two breaks show
        // that more than the first is replaced.
        const std::optional<TNoticeView> view = NoticeView(TNotice{c.kind, "a\rb\rc"}, lgRussian);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->kind, c.kind);
        EXPECT_EQ(view->caption, c.caption);
        EXPECT_EQ(view->buttons, c.buttons);
        EXPECT_EQ(view->text, "a\nb\nc");
    }
    // 0 and 5 match none of the four kinds, so the numeric values of the enum matter: renumbering
    // it to start at 0 would break this.
    EXPECT_EQ(NoticeView(TNotice{TNoticeKind(0), "x"}, lgRussian), std::nullopt);
    EXPECT_EQ(NoticeView(TNotice{TNoticeKind(5), "x"}, lgRussian), std::nullopt);
}

// The button reads only the mode's two inputs, whatever the computed field
// still holds, and hands on the lines or the notice.
TEST(PressCalculate, ReadsTheModesInputsAndSplitsLinesFromNotices) {
    // The numbers follow Vout = 1.25 * (1 + R2 / R1): 240 * (5 / 1.25 - 1) = 720, for which the
    // standard value is 750. "junk" sits in the computed field and would not convert if it were
    // read.
    const TCalcButtonResult r2 = PressCalculate(ctR2Res, {"5", "240", "junk"}, ',', lgRussian);
    EXPECT_EQ(r2.notice, std::nullopt);
    EXPECT_EQ(r2.lines, (std::vector<std::string>{"Расчет сопротивления R2 по Vout и R1", "",
                                                  "Точное значение", "R2 = 720,00 Ом",
                                                  "Стандартное значение", "R2 = 750 Ом"}));

    // Only R2 is blank, yet the notice names both inputs of the mode.
    const TCalcButtonResult missing = PressCalculate(ctR1Res, {"5", "240", ""}, ',', lgRussian);
    EXPECT_TRUE(missing.lines.empty());
    ASSERT_TRUE(missing.notice);
    EXPECT_EQ(missing.notice->caption, "Внимание");
    EXPECT_EQ(missing.notice->text, "Введены не все параметры (Vout,R2)");

    const TCalcButtonResult floor = PressCalculate(ctR2Res, {"1", "240", ""}, ',', lgRussian);
    ASSERT_TRUE(floor.notice);
    EXPECT_EQ(floor.notice->kind, nkError);
    EXPECT_EQ(floor.notice->text, "Выходное напряжение не может\nбыть меньше 1.2 В");

    // Without a mode the press does nothing, even with all three fields filled in.
    const TCalcButtonResult none =
        PressCalculate(std::nullopt, {"5", "240", "720"}, ',', lgRussian);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.notice, std::nullopt);

    // Both resistances are zero, so R2 / R1 is 0 / 0, which is an invalid operation and not a
    // division by zero. It reaches the caller as an exception, not as a notice.
    EXPECT_THROW(PressCalculate(ctOutputVoltage, {"", "0", "0"}, ',', lgRussian),
                 InvalidOperationError);
}

TEST(Texts, EveryKeyHasARussianText) {
    // Keys are expected to run from 0 without gaps; a new key lacking a Russian text fails here
    // with its number. The count itself is the first value past the end and yields an empty text.
    for (int key = 0; key < TextKeyCount; ++key) {
        EXPECT_FALSE(Text(TTextKey(key), lgRussian).empty()) << key;
    }
    EXPECT_EQ(Text(TextKeyCount, lgRussian), "");
}

TEST(Texts, AboutLines) {
    // The spaces before each line break are part of the expected text.
    EXPECT_EQ(AboutText(lgRussian), "Ostrevo версия от \n24.05.2014    \n© Разработчики Ostrevo");
    EXPECT_EQ(AboutLinkText(lgRussian), "Сайт разработчика Ostrevo");
    EXPECT_EQ(AboutText(lgEnglish), "Ostrevo version of \n24.05.2014    \n© Ostrevo developers");
    EXPECT_EQ(AboutLinkText(lgEnglish), "Developer's site: Ostrevo");
}

// What the Calculate button leaves in English: the words change, the numbers
// keep the separator they are given, the errors keep their wording. The
// language is only an argument: the calls in between, in Russian, leave the
// next English one as it was.
TEST(Texts, EnglishResultsAndNotices) {
    EXPECT_EQ(PressCalculate(ctR2Res, {"5", "240", ""}, ',', lgEnglish).lines,
              (std::vector<std::string>{"Resistance R2 from Vout and R1", "", "Exact value",
                                        "R2 = 720,00 Ω", "Standard value", "R2 = 750 Ω"}));
    EXPECT_EQ(PressCalculate(ctR2Res, {"5", "240", ""}, ',', lgRussian).lines.front(),
              "Расчет сопротивления R2 по Vout и R1");
    // 2000 / (12 / 1.25 - 1) = 2000 / 8.6 = 232.558, shown as 232.56.
    EXPECT_EQ(PressCalculate(ctR1Res, {"12", "", "2000"}, '.', lgEnglish).lines,
              (std::vector<std::string>{"Resistance R1 from Vout and R2", "", "Exact value",
                                        "R1 = 232.56 Ω", "Standard value", "R1 = 240 Ω"}));
    // A voltage has no standard series, so this mode gives a single result line without the exact
    // and standard headings.
    EXPECT_EQ(
        PressCalculate(ctOutputVoltage, {"", "240", "720"}, '.', lgEnglish).lines,
        (std::vector<std::string>{"Output voltage Vout from R1 and R2", "", "Vout = 5.00 V"}));

    const TCalcButtonResult missing = PressCalculate(ctR2Res, {"5", "", ""}, '.', lgEnglish);
    ASSERT_TRUE(missing.notice);
    EXPECT_EQ(missing.notice->caption, "Warning");
    EXPECT_EQ(missing.notice->text, "Not all parameters entered (Vout, R1)");
    // With ',' as separator "1,1" reads as 1.1, just under the 1.2 floor; with '.' it would be
    // refused as a number before any comparison.
    const TCalcButtonResult floor = PressCalculate(ctR1Res, {"1,1", "", "1"}, ',', lgEnglish);
    ASSERT_TRUE(floor.notice);
    EXPECT_EQ(floor.notice->caption, "Error");
    EXPECT_EQ(floor.notice->text, "Output voltage cannot\nbe lower than 1.2 V");
    EXPECT_EQ(NoticeCaption(nkQuestion, lgEnglish), "Question");
    EXPECT_EQ(NoticeCaption(nkInformation, lgEnglish), "Information");
    EXPECT_EQ(NoticeCaption(nkInformation, lgRussian), "Информация");
    try {
        PressCalculate(ctOutputVoltage, {"", "abc", "1"}, '.', lgEnglish);
        // Without this line a press that threw nothing would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const CalcError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid floating point value");
    }
}

} // namespace
} // namespace ostrevo
