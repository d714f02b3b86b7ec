#pragma once

// The Russian texts, the program's own: the source every translation
// translates (po/*.po quote them as their msgids, and the build holds each
// msgid to the text here). A constant, so that check happens at compile time.
#include "calc/texts_catalogs.h"

#include <algorithm>

namespace ostrevo {

inline constexpr TTextArray RussianTexts = [] {
    TTextArray texts{};
    texts[tkCalcTypeTitle] = "Тип расчета";
    texts[tkOutputVoltageMode] = "Uout = 1,25*(1+R2/R1)";
    texts[tkR1Mode] = "R1 = R2/(Uout/1,25-1)";
    texts[tkR2Mode] = "R2 = (Uout/1,25-1)*R1";
    texts[tkOutputVoltageLabel] = "Выходное напряжение";
    texts[tkR1Label] = "Сопротивление R1";
    texts[tkR2Label] = "Сопротивление R2";
    texts[tkVoltUnit] = "В";
    texts[tkOhmUnit] = "Ом";
    texts[tkOutputVoltageName] = "Выходное напряжение, В";
    texts[tkR1Name] = "Сопротивление R1, Ом";
    texts[tkR2Name] = "Сопротивление R2, Ом";
    texts[tkResultsName] = "Результаты расчета";
    texts[tkCircuitName] = "Схема включения стабилизатора";
    texts[tkCalcButton] = "Рассчитать";
    texts[tkAboutButton] = "О программе";
    texts[tkErrorCaption] = "Ошибка";
    texts[tkQuestionCaption] = "Вопрос";
    texts[tkWarningCaption] = "Внимание";
    texts[tkInformationCaption] = "Информация";
    texts[tkMissingR1R2] = "Введены не все параметры (R1,R2)";
    texts[tkMissingVoltageR2] = "Введены не все параметры (Vout,R2)";
    texts[tkMissingVoltageR1] = "Введены не все параметры (Vout,R1)";
    texts[tkVoltageBelowFloor] = "Выходное напряжение не может\rбыть меньше 1.2 В";
    texts[tkOutputVoltageHeading] = "Расчет выходного напряжения Vout по R1 и R2";
    texts[tkR1Heading] = "Расчет сопротивления R1 по Vout и R2";
    texts[tkR2Heading] = "Расчет сопротивления R2 по Vout и R1";
    texts[tkExactValue] = "Точное значение";
    texts[tkStandardValue] = "Стандартное значение";
    texts[tkAboutTitle] = "О программе";
    texts[tkVersionLine] = "{product} версия от ";
    texts[tkCredit] = "© Разработчики Ostrevo";
    texts[tkSiteLink] = "Сайт разработчика {site}";
    // The web page.
    texts[tkPageLanguageLabel] = "Язык";
    texts[tkPageCalculatorHeading] = "Расчет делителя";
    texts[tkPagePairHeading] = "Какие резисторы купить";
    texts[tkPagePairIntro] = "Пары стандартных резисторов для нужного напряжения, ближайшие "
                             "первыми, с худшим случаем по допускам.";
    texts[tkPagePairVoutLabel] = "Нужное напряжение, В";
    texts[tkPageSeriesLabel] = "Ряд";
    texts[tkPageR1Label] = "R1 (задать), Ом";
    texts[tkPageR1RangeLabel] = "или диапазон R1, Ом";
    texts[tkPageVrefLabel] = "Vref, В";
    texts[tkPageVrefRangeLabel] = "разброс Vref, В";
    texts[tkPageIadjLabel] = "Iadj, А";
    texts[tkPageIadjRangeLabel] = "разброс Iadj, А";
    texts[tkPageToleranceLabel] = "Допуск, %";
    texts[tkPageMinCurrentLabel] = "Мин. ток через R1, А";
    texts[tkPageCountLabel] = "Сколько пар";
    texts[tkPageRangeFromName] = "от";
    texts[tkPageRangeToName] = "до";
    texts[tkPageEngineeringHint] = "Можно писать как инженеры: 4k7, 2M2, 0R47, 50u, 3.5m.";
    texts[tkPageFindPairsButton] = "Подобрать";
    texts[tkPagePairTableCaption] =
        "Пары резисторов; нажмите на заголовок столбца, чтобы упорядочить";
    texts[tkPageNoPairs] = "Подходящих пар нет.";
    texts[tkPageR1Column] = "R1";
    texts[tkPageR2Column] = "R2";
    texts[tkPageVoutColumn] = "Vout, В";
    texts[tkPageErrorColumn] = "Ошибка";
    texts[tkPageErrorPercentColumn] = "Ошибка, %";
    texts[tkPageCurrentColumn] = "I(R1)";
    texts[tkPageWorstCaseColumn] = "Худший случай, В";
    texts[tkPageNearestHeading] = "Ближайшее стандартное значение";
    texts[tkPageNearestValueLabel] = "Значение, Ом";
    texts[tkPageFindNearestButton] = "Найти";
    texts[tkPageBelowRow] = "ниже";
    texts[tkPageAboveRow] = "выше";
    texts[tkPageNearerRow] = "ближе";
    texts[tkPageVersionLabel] = "Версия";
    return texts;
}();

// A key added to TTextKey needs its Russian text first of all.
// (std::none_of, not the ranges form, which Emscripten's libc++ lacks.)
static_assert(std::none_of(RussianTexts.begin(), RussianTexts.end(),
                           [](std::string_view text) { return text.empty(); }),
              "every TTextKey needs a Russian text");

} // namespace ostrevo
