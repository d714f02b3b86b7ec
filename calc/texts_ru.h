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
    // The pair search's.
    texts[tkAmpereUnit] = "А";
    texts[tkPicoPrefix] = "п";
    texts[tkNanoPrefix] = "н";
    texts[tkMicroPrefix] = "мк";
    texts[tkMilliPrefix] = "м";
    texts[tkKiloPrefix] = "к";
    texts[tkMegaPrefix] = "М";
    texts[tkGigaPrefix] = "Г";
    texts[tkPairHeading] =
        "Ряд {series}, Vref {vref}, Iadj {iadj}, допуск {tolerance} %: пары для Vout {vout}";
    texts[tkWorstCaseHeading] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, Iadj {iadj}";
    texts[tkWorstCaseMinCurrentHeading] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, "
                                          "Iadj {iadj}; ток через R1 не менее {current}";
    texts[tkSpread] = "от {low} до {high}";
    texts[tkVoutColumn] = "Vout, В";
    texts[tkErrorColumn] = "Погрешность";
    texts[tkErrorPercentColumn] = "Погрешность, %";
    texts[tkWorstCaseColumn] = "Худший случай, В";
    texts[tkNearestHeading] = "Значения ряда {series} около {value}";
    texts[tkBelowRow] = "ниже";
    texts[tkAboveRow] = "выше";
    texts[tkNearerRow] = "ближе";
    texts[tkNotANumberRefusal] =
        "{field}: {text} не является числом вида 5, 3.3, 4.7k, 4k7, 0R47 или 50u";
    texts[tkTooManyDigitsRefusal] = "{field}: в {text} больше 18 значащих цифр";
    texts[tkOutOfRangeRefusal] = "{field}: {text} вне диапазона чисел";
    texts[tkNotPositiveTextRefusal] = "{field}: значение {text} должно быть больше нуля";
    texts[tkNegativeTextRefusal] = "{field}: значение {text} не может быть отрицательным";
    texts[tkAboveLimitRefusal] = "{field}: {text} превышает предел {limit}";
    texts[tkFinerThanStepRefusal] = "{field}: {text} задано точнее шага точного поиска ({step})";
    texts[tkNotASeriesRefusal] =
        "{field}: {text} не является рядом (E6, E12, E24, E48, E96 или E192)";
    texts[tkNotARangeRefusal] =
        "{field}: {text} не является диапазоном вида MIN..MAX, например {example}";
    texts[tkNotACountRefusal] = "{field}: {text} не является целым числом от 1 до {max}";
    texts[tkNotAFormatRefusal] = "{field}: {text} — неизвестный формат (table, csv или json)";
    texts[tkNotPositiveRefusal] = "значение {field} должно быть больше нуля";
    texts[tkNegativeRefusal] = "значение {field} не может быть отрицательным";
    texts[tkOutsideLimitsRefusal] =
        "значение {field} должно быть от {low} до {high} с шагом {step}";
    texts[tkRangeOutsideStepsRefusal] =
        "диапазон {field} должен лежать в пределах от {low} до {high} с шагом {step}";
    texts[tkRangeOutsideRefusal] = "диапазон {field} должен лежать в пределах от {low} до {high}";
    texts[tkToleranceOutsideRefusal] =
        "{field}: {value} вне пределов от 0 до {high} с шагом {step}";
    texts[tkVoutNotAboveVrefRefusal] = "{field} ({vout}) должно быть больше Vref ({vref}): ниже "
                                       "Vref выходное напряжение не опускается ни при каком R2";
    texts[tkRangeReversedRefusal] = "{field}: MIN больше MAX";
    texts[tkEmptyR1RangeRefusal] = "{field}: в ряду {series} нет значений от {low} до {high}";
    texts[tkCountOutsideRefusal] = "значение {field} должно быть от 1 до {max}";
    texts[tkTooLargeRefusal] = "значения слишком велики для расчета";
    texts[tkMinCurrentRangeRefusal] =
        "{field} {current}: ни одно R1 ряда {series} от {low} до {high} не обеспечивает этот ток в "
        "худшем случае (Vref {vref}, R1 +{tolerance} %); подойдет R1 не больше {largest}";
    texts[tkMinCurrentRangeNoneRefusal] =
        "{field} {current}: ни одно R1 ряда {series} от {low} до {high} не обеспечивает этот ток в "
        "худшем случае (Vref {vref}, R1 +{tolerance} %); не подойдет ни одно R1 от {r1Min} до "
        "{r1Max}";
    texts[tkMinCurrentFixedRefusal] =
        "{field} {current}: через R1 = {r1} в худшем случае (Vref {vref}, R1 +{tolerance} %) течет "
        "только {carried}; подойдет R1 не больше {largest}";
    texts[tkMinCurrentFixedNoneRefusal] =
        "{field} {current}: через R1 = {r1} в худшем случае (Vref {vref}, R1 +{tolerance} %) течет "
        "только {carried}; не подойдет ни одно R1 от {r1Min} до {r1Max}";
    texts[tkWarningLabel] = "предупреждение";
    texts[tkFarAboveWarning] =
        "{field}: {value} намного больше, чем бывает у стабилизаторов ({usual})";
    texts[tkFarAboveSuggestionWarning] =
        "{field}: {value} намного больше, чем бывает у стабилизаторов ({usual}); может быть, "
        "имелось в виду {suggestion}?";
    texts[tkUsualVout] = "до нескольких сотен вольт";
    texts[tkUsualVref] = "{typical}, бывает от {low} до {high}";
    texts[tkUsualIadj] = "примерно от {low} до {high}";
    texts[tkNoSuchOptionUsage] = "у команды {command} нет параметра {option}";
    texts[tkOneTooManyUsage] = "нужно одно значение {name}, {arg} — лишнее";
    texts[tkOneTooManyOptionHintUsage] =
        "нужно одно значение {name}, {arg} — лишнее; параметры начинаются с '--' (--help) и могут "
        "стоять до или после {name}";
    texts[tkOneTooManyOptionsEndedUsage] =
        "нужно одно значение {name}, {arg} — лишнее; одиночный '--' завершает параметры, поэтому "
        "указывайте их до него";
    texts[tkNoValueUsage] = "не задано значение {name}";
    texts[tkFixedR1AndRangeUsage] = "--r1 задает R1; укажите его или --r1-range, но не оба";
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
    texts[tkPageNearestHeading] = "Ближайшее стандартное значение";
    texts[tkPageNearestValueLabel] = "Значение, Ом";
    texts[tkPageFindNearestButton] = "Найти";
    texts[tkPageVersionLabel] = "Версия";
    texts[tkPageValueName] = "Сопротивление";
    texts[tkPageToleranceName] = "Допуск";
    texts[tkPageMinCurrentName] = "Мин. ток через R1";
    texts[tkPageCountName] = "Число пар";
    return texts;
}();

// A key added to TTextKey needs its Russian text first of all.
// (std::none_of, not the ranges form, which Emscripten's libc++ lacks.)
static_assert(std::none_of(RussianTexts.begin(), RussianTexts.end(),
                           [](std::string_view text) { return text.empty(); }),
              "every TTextKey needs a Russian text");

} // namespace ostrevo
