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
    texts[tkOptionNeedsValue] = "параметру {option} нужно значение";
    texts[tkLanguageTakes] = "--language принимает {choices}, а не {value}";
    texts[tkChoiceList] = "{list} или {last}";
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
    texts[tkErrorColumn] = "Ошибка";
    texts[tkErrorPercentColumn] = "Ошибка, %";
    texts[tkWorstCaseColumn] = "Худший случай, В";
    texts[tkNewValuesColumn] = "Новые номиналы";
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
        "{field}: {text} не является рядом (E1, E3, E6, E12, E24, E48, E96 или E192)";
    texts[tkNotARangeRefusal] =
        "{field}: {text} не является диапазоном вида MIN..MAX, например {example}";
    texts[tkNotACountRefusal] = "{field}: {text} не является целым числом от 1 до {max}";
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
        "{rule}: ни одно R1 ряда {series} от {low} до {high} не обеспечивает этот ток в "
        "худшем случае (Vref {vref}, R1 +{tolerance} %); подойдет R1 не больше {largest}";
    texts[tkMinCurrentRangeNoneRefusal] =
        "{rule}: ни одно R1 ряда {series} от {low} до {high} не обеспечивает этот ток в "
        "худшем случае (Vref {vref}, R1 +{tolerance} %); не подойдет ни одно R1 от {r1Min} до "
        "{r1Max}";
    texts[tkMinCurrentFixedRefusal] =
        "{rule}: через R1 = {r1} в худшем случае (Vref {vref}, R1 +{tolerance} %) течет "
        "только {carried}; подойдет R1 не больше {largest}";
    texts[tkMinCurrentFixedNoneRefusal] =
        "{rule}: через R1 = {r1} в худшем случае (Vref {vref}, R1 +{tolerance} %) течет "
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
    texts[tkPageRegulatorLabel] = "Стабилизатор";
    texts[tkPageDividerRatioLabel] = "Ток делителя, × макс. тока вывода";
    texts[tkPageDividerRatioName] = "Ток делителя";
    texts[tkPageR2Label] = "R2, Ом";
    texts[tkPageVinLabel] = "Vin, В (или MIN..MAX)";
    texts[tkPageLoadLabel] = "Ток нагрузки, А (или MIN..MAX)";
    texts[tkPageAmbientLabel] = "Температура среды, °C";
    texts[tkPagePackageLabel] = "Корпус";
    texts[tkPageThetaJALabel] = "θJA, °C/Вт";
    texts[tkPageThetaJCLabel] = "θJC, °C/Вт";
    texts[tkPageHeatsinkLabel] = "Радиатор, °C/Вт";
    texts[tkPageRippleLabel] = "Частота пульсаций, Гц";
    texts[tkPageResistorRatingLabel] = "Мощность резисторов, Вт";
    texts[tkPageMaxErrorLabel] = "Допустимая погрешность, %";
    texts[tkPageLoadName] = "Ток нагрузки";
    texts[tkPageAmbientName] = "Температура среды";
    texts[tkPageHeatsinkName] = "Радиатор";
    texts[tkPageRippleName] = "Частота пульсаций";
    texts[tkPageResistorRatingName] = "Мощность резисторов";
    texts[tkPageMaxErrorName] = "Допустимая погрешность";
    texts[tkPageCopyTableButton] = "Копировать таблицу";
    texts[tkPageCopyCsvButton] = "Копировать CSV";
    texts[tkPageCopyLinkButton] = "Копировать ссылку";
    texts[tkPageCopied] = "Скопировано в буфер обмена.";
    texts[tkPageCopyFailed] = "Браузер не дал доступа к буферу обмена.";
    texts[tkPageCustomRegulator] = "свой: Vref и Iadj из полей";
    texts[tkPagePresetRegulators] = "Встроенные";
    texts[tkPageFileRegulators] = "Из файла {file}";
    texts[tkPageRegulatorFileLabel] = "Список стабилизаторов KiCad (.pcbcalc)";
    texts[tkPageOpenFileAgain] =
        "{name} — стабилизатор из файла {file}: адрес хранит только имя, откройте файл снова";
    texts[tkPageFixedR1AndRange] = "R1: задайте R1 или диапазон R1, но не оба";
    texts[tkPagePointHeading] = "Рабочая точка";
    texts[tkPagePointIntro] = "Выберите строку таблицы пар (щелчком или клавишей Enter) или "
                              "введите пару; стабилизатор и его параметры берутся из панели пар.";
    texts[tkPageThermalPathLegend] = "Отвод тепла: корпус, θJA или θJC с радиатором";
    texts[tkPageNoPackage] = "не выбран";
    texts[tkPageCheckButton] = "Проверить";
    texts[tkPageThermalPathRefusal] =
        "укажите один путь отвода тепла: корпус, θJA или θJC вместе с радиатором";
    texts[tkPagePointNeeds] = "Для проверки нужны R1, R2 и Vin.";
    texts[tkPagePointR1Label] = "R1, Ом";
    texts[tkPageStatHeading] = "Статистика плат";
    texts[tkPageStatIntro] =
        "Сколько плат с выбранной строкой таблицы пар (или с первой) попадет в окно выхода, рядом "
        "с худшим случаем; стабилизатор, Vout и допуск берутся из панели пар.";
    texts[tkPageStatNeedsPair] =
        "Найдите пары: статистика считается для выбранной строки таблицы пар.";
    texts[tkPageStatWindowLabel] = "Окно Vout";
    texts[tkPageStatResistorDistLabel] = "Распределение R1, R2";
    texts[tkPageStatVrefDistLabel] = "Распределение Vref";
    texts[tkPageStatTemperatureLabel] = "Температура, °C";
    texts[tkPageStatTcrLabel] = "ТКС резисторов, ppm/°C";
    texts[tkPageStatVrefTcLabel] = "ТКН Vref, ppm/°C";
    texts[tkPageStatDriftLabel] = "Дрейф резисторов, ±%";
    texts[tkPageStatSamplesLabel] = "Число плат";
    texts[tkPageStatSeedLabel] = "Зерно";
    texts[tkPageStatHint] = "Окно: НИЗ..ВЕРХ в вольтах или P% от Vout; распределения: uniform, "
                            "normal[:K] и, для резисторов, binned:P; температура: НИЗ..ВЕРХ.";
    texts[tkPageStatPlotName] = "Распределение Vout плат";
    texts[tkPagePartsLabel] = "Резисторов в делителе";
    texts[tkPageStockFileLabel] = "Только номиналы из файла (список, BOM, схема KiCad)";
    texts[tkPagePreferFileLabel] = "Предпочесть номиналы из файла (список, BOM, схема KiCad)";
    texts[tkPageStockCount] = "{file}: прочитано номиналов — {count}";
    texts[tkPageStockClear] = "Убрать файл";
    texts[tkPageMaxErrorWithoutPrefer] =
        "{field} действует только вместе с файлом предпочтительных номиналов";
    texts[tkPageSingleLegsOnly] =
        "В этой строке плечо из двух резисторов: проверка режима и статистика плат "
        "пока считаются только для пары одиночных резисторов.";
    // The desktop windows' menu and pair window.
    texts[tkCalculationMenu] = "Расчет";
    texts[tkFindPairsItem] = "Подбор пар…";
    texts[tkExitItem] = "Выход";
    texts[tkHelpMenu] = "Справка";
    texts[tkAboutItem] = "О программе";
    texts[tkPairWindowTitle] = "Подбор пар";
    texts[tkCopyRowsItem] = "Копировать";
    texts[tkCopyCsvItem] = "Копировать как CSV";
    texts[tkPairTableName] = "Пары резисторов";
    texts[tkCustomRegulatorItem] = "произвольный";
    texts[tkOpenListFileItem] = "Открыть файл списка…";
    texts[tkListFileFilter] = "Списки стабилизаторов KiCad (*.pcbcalc)";
    texts[tkOperatingPointPanel] = "Рабочая точка";
    texts[tkVerdictTableName] = "Проверки рабочей точки";
    texts[tkCaseWithHeatsinkRefusal] = "θJC и теплоотвод задаются вместе";
    texts[tkPairPartsLabel] = "Резисторов";
    texts[tkStockFileButton] = "Только из файла…";
    texts[tkPreferFileButton] = "Предпочитать из файла…";
    texts[tkDropPartsBinButton] = "Убрать файл";
    texts[tkPartsBinFilter] =
        "Значения резисторов, BOM и схемы KiCad (*.txt *.csv *.tsv *.kicad_sch)";
    texts[tkAllFilesFilter] = "Все файлы (*)";
    texts[tkStockBinStatus] = "{file}: значений — {count}, только они";
    texts[tkPreferBinStatus] = "{file}: значений — {count}, в первую очередь";
    // Regulator models.
    texts[tkPresetAdjustable] = "регулируемый трехвыводной стабилизатор";
    texts[tkPresetLowDropout] = "регулируемый стабилизатор с малым падением напряжения";
    texts[tkPresetNegative] = "регулируемый трехвыводной стабилизатор отрицательного напряжения";
    texts[tkPresetFeedback] = "стабилизатор с выводом обратной связи";
    texts[tkPresetShunt] = "регулируемый параллельный источник опорного напряжения";
    texts[tkRegulatorHeadingR1] = "Стабилизатор {name} ({description}): R1 от OUT к ADJ, R2 от ADJ "
                                  "к общему, Vout = Vref × (1 + R2/R1) + Iadj × R2";
    texts[tkRegulatorHeadingR2] = "Стабилизатор {name} ({description}): R1 от OUT к FB, R2 от FB к "
                                  "общему, Vout = Vref × (1 + R1/R2) + Ifb × R1";
    texts[tkRegulatorFromFile] = "из файла";
    texts[tkPairHeadingR2] =
        "Ряд {series}, Vref {vref}, Ifb {iadj}, допуск {tolerance} %: пары для Vout {vout}";
    texts[tkWorstCaseHeadingR2] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, Ifb {iadj}";
    texts[tkWorstCaseMinCurrentHeadingR2] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, "
                                            "Ifb {iadj}; ток через R2 не менее {current}";
    texts[tkNotNegativeRefusal] =
        "значение {field} должно быть меньше нуля: стабилизатор отрицательного напряжения";
    texts[tkNotARegulatorRefusal] = "{field}: стабилизатора {text} нет; есть {example}";
    texts[tkVoutNotBelowVrefRefusal] =
        "{field} ({vout}) должно быть меньше Vref ({vref}): ни при каком R2 выходное напряжение не "
        "подходит к нулю ближе, чем Vref";
    texts[tkMinCurrentR2Refusal] =
        "{rule}: ни одно R2 ряда {series} от {low} не обеспечивает этот ток в худшем "
        "случае (Vref {vref}, R2 +{tolerance} %)";
    texts[tkCannotReadFile] = "{file}: не удалось прочитать файл: {reason}";
    texts[tkListFileError] = "{file}:{line}:{column}: ожидалось {expected}";
    texts[tkListFileNumber] = "число";
    texts[tkListFileNonNegative] = "число не меньше 0";
    texts[tkListFileName] = "имя в кавычках";
    texts[tkListFileText] = "текст в кавычках";
    texts[tkListFileReference] = "опорное напряжение (reg_vref_typ или reg_vref), не равное 0";
    texts[tkListFileType] = "тип стабилизатора (reg_type)";
    texts[tkListFileOrdered] = "reg_vref_min ≤ reg_vref_typ ≤ reg_vref_max";
    texts[tkListFileNewName] = "имя, которого еще не было, а не {name}";
    texts[tkListFileEnd] = "конец файла";
    texts[tkWattUnit] = "Вт";
    texts[tkFaradUnit] = "Ф";
    texts[tkHertzUnit] = "Гц";
    texts[tkCelsiusUnit] = "°C";
    texts[tkThetaUnit] = "°C/Вт";
    texts[tkCheckHeading] = "Рабочая точка: {pair}; {point}";
    texts[tkCheckPoint] = "Vin {vin}, нагрузка {load}, среда {ambient}";
    texts[tkCheckColumn] = "Проверка";
    texts[tkTypicalColumn] = "Типовое";
    texts[tkWorstColumn] = "Худшее";
    texts[tkLimitColumn] = "Предел";
    texts[tkVerdictColumn] = "Итог";
    texts[tkDissipationRow] = "Мощность Pd";
    texts[tkJunctionRow] = "Температура Tj";
    texts[tkHeadroomRow] = "Запас Vin − Vout";
    texts[tkMinimumLoadRow] = "Мин. нагрузка";
    texts[tkDividerRuleRow] = "Ток делителя";
    texts[tkR1PowerRow] = "Мощность R1";
    texts[tkR2PowerRow] = "Мощность R2";
    texts[tkCapacitorRow] = "Конденсатор ADJ";
    texts[tkVerdictOk] = "норма";
    texts[tkVerdictWarning] = "внимание";
    texts[tkVerdictFails] = "не проходит";
    texts[tkVerdictNotChecked] = "не проверено";
    texts[tkCornerNote] = "{check}: худший угол — {corner}";
    texts[tkCornerMin] = "{name} мин.";
    texts[tkCornerMax] = "{name} макс.";
    texts[tkCornerTypical] = "все значения типовые";
    texts[tkLoadName] = "нагрузка";
    texts[tkAtLimitNote] = "{check}: ровно на пределе, это проходит";
    texts[tkThetaNeededNote] = "нужно θ ≤ {theta}";
    texts[tkHeatsinkNeededNote] = "нужно θ ≤ {theta}: радиатор не хуже {heatsink} при θJC {case}";
    texts[tkNoThermalPathNote] =
        "Tj не вычислена: укажите --package, --theta-ja или --theta-jc с --heatsink";
    texts[tkNoThermalPathFieldsNote] =
        "Tj не вычислена: выберите корпус или укажите θJA, или θJC с радиатором";
    texts[tkLargestR1Note] = "подойдет R1 не больше {r}";
    texts[tkLargestR2Note] = "подойдет R2 не больше {r}";
    texts[tkNoResistorNote] = "ни одно допустимое сопротивление не подойдет";
    texts[tkDividerRuleNote] = "ток делителя не меньше {ratio} × макс. тока вывода";
    texts[tkDiodeNote] = "конденсатору на выводе ADJ нужен защитный диод от ADJ к OUT; он повышает "
                         "подавление пульсаций (по техническим описаниям около 15 дБ)";
    texts[tkNeglectsNote] = "Не учтено: {text}";
    texts[tkThermalNeglects] =
        "в Pd — ток покоя, кроме тока вывода ADJ, и зависимость θ от температуры";
    texts[tkHeadroomNeglects] =
        "пульсации на входе; падение напряжения — макс. из модели при указанном в ней токе";
    texts[tkResistorNeglects] = "снижение допустимой мощности резисторов с температурой";
    texts[tkCapacitorNeglects] =
        "ESR и допуск конденсатора; правило: его сопротивление на частоте пульсаций меньше R1";
    texts[tkNoSuchPackageRefusal] =
        "у стабилизатора {name} нет θJA для корпуса {text}; есть: {list}";
    texts[tkNoModelPackageRefusal] = "--package {text} требует --regulator с корпусами";
    texts[tkThermalPathUsage] =
        "укажите один путь отвода тепла: --package, --theta-ja или --theta-jc с --heatsink";
    texts[tkMinCurrentOptionRule] = "{field} {current}";
    texts[tkDividerRuleShortfall] =
        "{field} {ratio} (правило делителя: {ratio} × макс. ток вывода {pin} = {current})";
    texts[tkMinCurrentMissesRangeRefusal] =
        "{rule}: ни одно R1 ряда {series} от {low} до {high} не дает {vout} с R2, обеспечивающим "
        "этот ток в худшем случае (Vref {vref}, R2 +{tolerance} %); подойдет R1 не больше "
        "{largest}";
    texts[tkMinCurrentMissesRangeNoneRefusal] =
        "{rule}: ни одно R1 ряда {series} от {low} до {high} не дает {vout} с R2, обеспечивающим "
        "этот ток в худшем случае (Vref {vref}, R2 +{tolerance} %); не подойдет ни одно R1 от "
        "{r1Min} до {r1Max}";
    texts[tkMinCurrentMissesFixedRefusal] =
        "{rule}: R1 = {r1} не дает {vout} ни с одним R2, обеспечивающим этот ток в худшем случае "
        "(Vref {vref}, R2 +{tolerance} %); подойдет R1 не больше {largest}";
    texts[tkMinCurrentMissesFixedNoneRefusal] =
        "{rule}: R1 = {r1} не дает {vout} ни с одним R2, обеспечивающим этот ток в худшем случае "
        "(Vref {vref}, R2 +{tolerance} %); не подойдет ни одно R1 от {r1Min} до {r1Max}";
    texts[tkPartsValueOutsideRefusal] =
        "{field} должно лежать в пределах от {low} до {high}, где лежат резисторы сочетаний";
    texts[tkBinNotAResistance] = "{file}:{line}:{column}: {text} — не сопротивление; пропущено";
    texts[tkBinNotPositive] = "{file}:{line}:{column}: {text} — не больше нуля; пропущено";
    texts[tkBinOutsideLimits] =
        "{file}:{line}:{column}: {text} — вне пределов от {low} до {high}; пропущено";
    texts[tkBinFinerThanStep] = "{file}:{line}:{column}: {text} — точнее {step}; пропущено";
    texts[tkBinNoValue] =
        "{file}: ни одно значение не прочитано как сопротивление; подбирать не из чего";
    texts[tkBinNoHeader] = "{file}: нет строки заголовка со столбцом Value или Comment";
    texts[tkStockSeriesName] = "из файла ({count} значений)";
    texts[tkPreferHeading] = "Номиналы на плате: {count}; делители с ошибкой до {bound} % — "
                             "первыми, с меньшим числом новых номиналов";
    texts[tkYieldHeading] =
        "Пара R1 {r1}, R2 {r2}; окно {low} .. {high}; плат {samples}, зерно {seed}";
    texts[tkYieldSpreadHeading] =
        "Разброс: R1 и R2 {rdist} ±{tolerance} %, дрейф ±{drift} %; Vref {vdist} {vref}; Iadj "
        "равномерно {iadj}; {temperature} °C, ТКС ±{tcr} ppm/°C, Vref ±{vtc} ppm/°C";
    texts[tkYieldNominalRow] = "Номинал";
    texts[tkYieldNominalErrorRow] = "Ошибка номинала";
    texts[tkYieldWorstRow] = "Худший случай";
    texts[tkYieldRssRow] = "Сумма квадратов, ±3σ";
    texts[tkYieldMeanRow] = "Среднее";
    texts[tkYieldSigmaRow] = "Отклонение σ";
    texts[tkYieldQuantileLowRow] = "Квантиль 0,135 %";
    texts[tkYieldQuantileHighRow] = "Квантиль 99,865 %";
    texts[tkYieldRow] = "Годных";
    texts[tkYieldPpmRow] = "Вне окна";
    texts[tkYieldSharesHeading] = "Доли дисперсии";
    texts[tkYieldPinTerm] = "Ток вывода";
    texts[tkYieldTemperatureTerm] = "Температура";
    texts[tkYieldDriftTerm] = "Дрейф";
    texts[tkStatDistributionRefusal] =
        "{field}: неизвестное распределение {text}; допустимо {choices}";
    texts[tkStatNumberRefusal] = "{field}: {text} — не число";
    texts[tkStatOutsideRefusal] = "{field}: {text} вне пределов {low} .. {high}";
    texts[tkStatRangeRefusal] =
        "{field}: ожидается диапазон НИЗ..ВЕРХ (например, {example}), получено {text}";
    texts[tkStatReversedRefusal] = "{field}: в диапазоне {text} нижняя граница выше верхней";
    texts[tkStatWindowEmptyRefusal] = "{field}: окно {text} пусто";
    texts[tkStatCountRefusal] =
        "{field}: ожидается целое число от {low} до {high}, получено {text}";
    texts[tkStatBinnedRefusal] =
        "{field}: вырезанная середина ±{hole} % не уже допуска ±{tolerance} %";
    texts[tkStatWindowMissesRefusal] =
        "{field}: окно {low} .. {high} не содержит желаемого Vout {vout}";
    texts[tkPlotWindowMark] = "Окно";
    // The pair windows' statistics panel.
    texts[tkStatisticsPanel] = "Статистика плат";
    texts[tkStatWindowLabel] = "Окно Vout, В или ±%";
    texts[tkStatResistorDistLabel] = "Распределение R1 и R2";
    texts[tkStatVrefDistLabel] = "Распределение Vref";
    texts[tkStatTemperatureLabel] = "Температура, °C (или MIN..MAX)";
    texts[tkStatTcrLabel] = "ТКС резисторов, ppm/°C";
    texts[tkStatVrefTcLabel] = "ТКН Vref, ppm/°C";
    texts[tkStatDriftLabel] = "Дрейф резисторов, %";
    texts[tkStatWindowName] = "Окно Vout";
    texts[tkStatTemperatureName] = "Температура";
    texts[tkStatTcrName] = "ТКС резисторов";
    texts[tkStatVrefTcName] = "ТКН Vref";
    texts[tkStatDriftName] = "Дрейф резисторов";
    texts[tkStatEmptyStatus] = "Выберите пару в таблице или задайте R2";
    texts[tkStatComputingStatus] = "Считаю {samples} плат…";
    texts[tkStatShownStatus] = "R1 {r1}, R2 {r2}: {samples} плат, зерно {seed}";
    texts[tkStatPlotName] = "Распределение Vout плат";
    return texts;
}();

// A key added to TTextKey needs its Russian text first of all.
// (std::none_of, not the ranges form, which Emscripten's libc++ lacks.)
static_assert(std::none_of(RussianTexts.begin(), RussianTexts.end(),
                           [](std::string_view text) { return text.empty(); }),
              "every TTextKey needs a Russian text");

} // namespace ostrevo
