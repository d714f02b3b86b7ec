/*
 * Builds the Russian text table at compile time: a lambda starts from an array of empty views,
 * assigns literals by enumerator and returns the array as the value of one inline constant.
 * Because that value is known to the compiler, the static_assert behind the lambda can walk it and
 * stop the build on an empty entry. Many of the texts are templates: a name in braces is a slot
 * that ExpandText() fills by exact match, so braces and their names are part of the contract with
 * the callers. Some templates take other texts of this table as their values, and those fragments
 * have to fit the grammar of the sentence around them.
 */
#pragma once

// The Russian texts, the program's own: the source every translation
// translates (po/*.po quote them as their msgids, and the build holds each
// msgid to the text here). A constant, so that check happens at compile time.
#include "calc/texts_catalogs.h"

#include <algorithm>

namespace ostrevo {

// The trailing parentheses after the lambda call it on the spot, and constexpr forces that call to
// happen in the compiler, so there is no start-up code and no initialization order to mind. The
// views point at string literals, which live as long as the program, so nothing dangles once the
// lambda has returned. Being inline, the constant is one object however many sources include the
// header.
inline constexpr TTextArray RussianTexts = [] {
    // An empty view is the mark of an entry nobody has filled, and the check behind the lambda
    // looks for just that. A text that is meant to be blank therefore cannot be the empty string
    // here.
    TTextArray texts{};
    texts[tkCalcTypeTitle] = "Тип расчета";
    // The three mode items are one relation solved for each unknown. With R1 = 240 and R2 = 720,
    // Uout = 1,25*(1+3) = 5; backwards, R1 = 720/(5/1,25-1) = 720/3 = 240 and R2 = 3*240 = 720.
    // Changing the constant or the form of one means changing the other two.
    texts[tkOutputVoltageMode] = "Uout = 1,25*(1+R2/R1)";
    texts[tkR1Mode] = "R1 = R2/(Uout/1,25-1)";
    texts[tkR2Mode] = "R2 = (Uout/1,25-1)*R1";
    texts[tkOutputVoltageLabel] = "Выходное напряжение";
    texts[tkR1Label] = "Сопротивление R1";
    texts[tkR2Label] = "Сопротивление R2";
    texts[tkVoltUnit] = "В";
    texts[tkOhmUnit] = "Ом";
    // The unit is written into these three names, while the captions above leave it out. A change
    // to tkVoltUnit or tkOhmUnit does not reach them.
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
    // The parentheses name the two inputs that the mode needs, so the unknown is the one left out:
    // R1 and R2 for the voltage, Vout and R2 for R1, Vout and R1 for R2.
    texts[tkMissingR1R2] = "Введены не все параметры (R1,R2)";
    texts[tkMissingVoltageR2] = "Введены не все параметры (Vout,R2)";
    texts[tkMissingVoltageR1] = "Введены не все параметры (Vout,R1)";
    // The floor of 1.2 V is typed into the sentence, with no placeholder, and tkHelpExitStatus
    // states it again. If the floor moves, both texts have to be edited by hand.
    texts[tkVoltageBelowFloor] = "Выходное напряжение не может\rбыть меньше 1.2 В";
    texts[tkOutputVoltageHeading] = "Расчет выходного напряжения Vout по R1 и R2";
    texts[tkR1Heading] = "Расчет сопротивления R1 по Vout и R2";
    texts[tkR2Heading] = "Расчет сопротивления R2 по Vout и R1";
    texts[tkExactValue] = "Точное значение";
    texts[tkStandardValue] = "Стандартное значение";
    // The same words stand under tkAboutButton and tkAboutItem. The three keys are independent, so
    // rewording one leaves the button, the menu item or the title with the old words.
    texts[tkAboutTitle] = "О программе";
    // The blank at the end is part of the text. AboutText() appends the line break directly after
    // it and the date after that, so the blank closes the memo's first line.
    texts[tkVersionLine] = "{product} версия от ";
    texts[tkCredit] = "© Разработчики Ostrevo";
    // AboutLinkText() fills {site} with ProductTitle, the same constant that AboutText() puts into
    // {product}.
    texts[tkSiteLink] = "Сайт разработчика {site}";
    texts[tkOptionNeedsValue] = "параметру {option} нужно значение";
    // {choices} takes a phrase that was itself expanded from tkChoiceList: the list "ru" and the
    // last "en" give "ru или en", and the sentence becomes "--language принимает ru или en, а не
    // ...". The word before it governs that phrase, so a rewording has to suit both texts.
    texts[tkLanguageTakes] = "--language принимает {choices}, а не {value}";
    texts[tkChoiceList] = "{list} или {last}";
    // The compiler joins neighbouring literals into one text, so only "\r" starts a new line; a
    // piece without it runs on into the next. The 15 blanks match the width of "Использование: ".
    // Count characters, not bytes: the 13 Cyrillic letters take two bytes each in UTF-8, which
    // would make the same prefix 28 bytes long.
    texts[tkUsageSynopsis] =
        "Использование: ostrevo-calc [--decimal-separator C] РЕЖИМ ТЕКСТ_A ТЕКСТ_B\r"
        "               ostrevo-calc КОМАНДА [аргументы и параметры]\r"
        "               ostrevo-calc --help | --version | КОМАНДА --help";
    texts[tkHelpHint] = "Режимы и параметры: '{program} --help'.";
    // No quotation marks stand around {option} because the value arrives quoted; adding them here
    // would print them twice. Compare tkHelpHint, where the quotes belong to the text and enclose
    // a whole command.
    texts[tkUnknownOption] = "неизвестный параметр {option}";
    texts[tkSeparatorTakes] = "--decimal-separator принимает ',' или '.', а не {value}";
    texts[tkNoMode] = "не задан режим";
    texts[tkUnknownMode] = "неизвестный режим {mode} ({choices})";
    // The number stands after a colon, away from the noun, so the sentence holds for every count.
    // Russian changes the noun with the number (1 текст, 2 текста, 5 текстов), which a single
    // template could not follow.
    texts[tkModeTakesTwoTexts] = "режиму {mode} нужны два текста, задано: {count}";
    texts[tkCannotWriteOutput] = "не удалось записать вывод";
    texts[tkHelpIntro] =
        "Резисторы регулируемого стабилизатора, Vout = 1,25 * (1 + R2/R1): тот же\r"
        "расчет, что и в окне Ostrevo.";
    // The order of the two texts differs by mode: Vout comes first whenever it is an input. By the
    // formula, "vout 240 720" gives 5 V, "r1 5 720" gives 240 and "r2 5 240" gives 720. The exact
    // 720 is not an E24 value; scaled to 72 it lies 4 from 68 and 3 from 75, so the standard value
    // is 750.
    texts[tkHelpModes] =
        "Режимы (тексты читаются так же, как окно читает свои поля):\r"
        "  vout   ТЕКСТ_A = R1,   ТЕКСТ_B = R2   выходное напряжение пары резисторов\r"
        "  r1     ТЕКСТ_A = Vout, ТЕКСТ_B = R2   R1 для нужного напряжения: точное и E24\r"
        "  r2     ТЕКСТ_A = Vout, ТЕКСТ_B = R1   R2 для нужного напряжения: точное и E24";
    texts[tkHelpCommandsHeading] = "Команды:";
    // The two defaults follow different locale variables, LC_NUMERIC for the separator and
    // LC_MESSAGES for the language, with LANGUAGE ahead of the latter. A user can thus get English
    // words with a decimal comma. Option names, variable names and the two language codes are
    // typed literally and stay as they are in a translation.
    texts[tkHelpOptions] =
        "Параметры (до РЕЖИМА или КОМАНДЫ):\r"
        "  --decimal-separator C   ',' или '.', для чтения и вывода чисел; по умолчанию\r"
        "                          разделитель локали (LC_ALL, LC_NUMERIC, LANG)\r"
        "  --language L            ru или en; по умолчанию язык пользователя, выбранный\r"
        "                          как в gettext (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\r"
        "  --help                  вывести эту справку\r"
        "  --version               вывести версию\r"
        "  --                      конец параметров: дальше режим, тексты или значения,\r"
        "                          даже начинающиеся с \"--\"";
    texts[tkHelpCommandHint] =
        "Параметры команды: '{program} КОМАНДА --help'\r"
        "(или '{program} help КОМАНДА'); полное руководство: 'man {program}'.";
    // Scripts read these numbers, so they are an interface and not wording. 64 and 74 agree with
    // EX_USAGE and EX_IOERR of sysexits.h; 3 lets a caller tell a failed check from an error that
    // kept the check from running.
    texts[tkHelpExitStatus] =
        "Код возврата: 0 — результаты в stdout; 1 — сообщение в stderr (не введен\r"
        "параметр, Vout меньше 1,2 В); 2 — ошибка в stderr; 3 — check: проверка\r"
        "не проходит; 64 — неверный вызов; 74 — вывод не удалось записать.";
    texts[tkUnknownCommand] = "нет команды {command} ({choices})";
    texts[tkHelpTakesOneCommand] = "help принимает одну команду, задано: {count}";
    // The description starts after 17 characters, and the blanks pad the command to that width;
    // "nearest ЗНАЧЕНИЕ" fills 16 and leaves one. The yield summary is the exception: its 21
    // characters overrun the column and are followed by a single blank.
    texts[tkPairSummary] = "pair VOUT        лучшие пары стандартных резисторов для напряжения";
    // The figure 3,47 мА is derived from two defaults: 1.25 V across the largest R1 of the range,
    // 360 ohms, is 3.472 mA. It has to be worked out anew if either default changes. The Iadj term
    // is small but visible: 50 µA through an R2 of 720 ohms adds 0.036 V, so 240 and 720 ohms give
    // 5.036 V instead of 5 V.
    texts[tkHelpPair] =
        "Использование: ostrevo-calc pair VOUT [параметры]\r"
        "\r"
        "Лучшие пары стандартных резисторов для нужного напряжения, ближайшие первыми,\r"
        "по формуле Vout = Vref * (1 + R2/R1) + Iadj * R2.\r"
        "  --series S         E1, E3, E6, E12, E24, E48, E96 или E192 (по умолчанию E24)\r"
        "  --r1 R             задать R1 (любое значение)\r"
        "  --r1-range LO..HI  искать R1 от LO до HI (по умолчанию 100..360, не менее\r"
        "                     3,47 мА при 1,25 В); R2 ищется от 1 Ом до 10 МОм\r"
        "  --vref V           опорное напряжение (по умолчанию 1.25)\r"
        "  --vref-range MIN..MAX\r"
        "                     разброс опорного напряжения для худшего случая,\r"
        "                     например --vref-range 1.2..1.3 (по умолчанию\r"
        "                     только --vref)\r"
        "  --iadj I           ток вывода ADJ (по умолчанию 0; обычно 50u)\r"
        "  --iadj-range MIN..MAX\r"
        "                     разброс тока ADJ для худшего случая, например\r"
        "                     --iadj-range 50u..100u (по умолчанию только --iadj)\r"
        "  --tolerance P      допуск резисторов в % для худшего случая (по умолчанию 1)\r"
        "  --min-current I    оставить только те R1, через которые в худшем случае\r"
        "                     (наименьшее Vref, R1 на +допуск) течет не меньше I,\r"
        "                     например --min-current 5m\r"
        "  --count N          сколько строк вывести, от 1 до 1000 (по умолчанию 5);\r"
        "                     при равной ошибке первым идет меньшее R1, затем\r"
        "                     меньшее R2\r"
        "  --parts N          до N резисторов (2, 3 или 4; по умолчанию 2): плечо R1\r"
        "                     или R2 — один резистор, два последовательно (+) или\r"
        "                     параллельно (∥); 3 удваивает одно плечо, 4 — оба; при\r"
        "                     равной ошибке первым идет делитель из меньшего числа\r"
        "                     резисторов; csv и json добавляют r1_kind, r1_parts,\r"
        "                     r1_exact, r2_kind, r2_parts, r2_exact\r"
        "  --stock ФАЙЛ       каждый резистор — одно из значений файла (список, csv\r"
        "                     перечня или .kicad_sch), а не ряда\r"
        "  --format F         table, csv или json (по умолчанию table)\r"
        "  Параметры можно указывать до и после VOUT; одиночный '--' завершает их,\r"
        "  и все аргументы после него — значения (VOUT, даже начинающееся с дефиса).\r"
        "  В каждой строке: R1, R2, полученное Vout, ошибка (с приставкой СИ) и ошибка\r"
        "  в %, ток через R1 при Vref и диапазон Vout в худшем случае по всем крайним\r"
        "  сочетаниям: R1 и R2 на +-допуск, Vref и Iadj по их диапазонам (каждый\r"
        "  расширен до типового значения); строки упорядочены по типовым значениям.\r"
        "  Ошибки сравниваются точно; у точной пары ошибка 0. Пределы: напряжения\r"
        "  от 1 нВ до 1 МВ, токи от 1 пА до 1 кА, R1 от 1 мОм до 1 ГОм, допуск\r"
        "  с шагом 0,001 %; на Iadj больше 1 мА, Vref больше 5 В или VOUT больше\r"
        "  1 кВ в stderr выводится предупреждение.\r"
        "  csv и json содержат простые числа в омах, вольтах и амперах, с '.';\r"
        "  их ключи: r1, r2, vout, error_v, error_pct, i_r1, vout_min, vout_max.";
    texts[tkHelpPairStatistics] =
        "Статистика плат каждой пары (как у yield: 'ostrevo-calc yield --help'):\r"
        "  --spec НИЗ..ВЕРХ | P%  окно выхода: столбцы годных, % и Cpk\r"
        "  --rank yield           пары по числу годных, затем как обычно\r"
        "  --r-dist, --vref-dist, --temp, --tcr, --vref-tc, --drift, --samples, --seed";
    // These options repeat those of tkHelpCheck in short form, because the same point is checked
    // for many pairs instead of one. An option renamed or added there has to be changed here too.
    texts[tkHelpPairPoint] =
        "Рабочая точка: с --vin остаются только пары, которые проходят проверки check,\r"
        "и рядом с каждой ее худшие Pd и Tj. Параметры те же, что у check\r"
        "('ostrevo-calc check --help'):\r"
        "  --vin V | МИН..МАКС, --load I | МИН..МАКС, --ambient T, --package P,\r"
        "  --theta-ja N, --theta-jc N --heatsink N, --ripple-hz F, --resistor-rating P";
    texts[tkYieldSummary] = "yield --r1 R1 --r2 R2 сколько плат с парой попадет в окно";
    texts[tkNearestSummary] = "nearest ЗНАЧЕНИЕ ближайшие значения ряда ниже и выше ЗНАЧЕНИЯ";
    // The option --parts counts the resistors that make up one value, hence 1 to 3. In tkHelpPair
    // the same option counts those of a whole divider, which has two legs and so starts at 2. The
    // default drops to 1 with --stock, where the file replaces the series.
    texts[tkHelpNearest] =
        "Использование: ostrevo-calc nearest ЗНАЧЕНИЕ [параметры]\r"
        "\r"
        "Значения ряда сразу ниже и сразу выше ЗНАЧЕНИЯ, их отклонение в %\r"
        "и ближайшее из них.\r"
        "  --series S   E1, E3, E6, E12, E24, E48, E96 или E192 (по умолчанию E24)\r"
        "  --format F   table, csv или json (по умолчанию table); ключи json: value,\r"
        "               below, above, nearer\r"
        "  --parts N    ближайшее значение или сочетание до N (1, 2 или 3) резисторов\r"
        "               ряда последовательно и параллельно; ключи json: value,\r"
        "               kind, parts, exact, achieved, error_pct\r"
        "  --stock FILE резисторы только из файла, а не из ряда (--parts по\r"
        "               умолчанию 1): список по значению в строке (4k7, 10K 1%,\r"
        "               2.2kΩ, 100R/0603; # — комментарий), CSV или TSV с заголовком\r"
        "               Value или Comment (строки с обозначением R...) или схема\r"
        "               KiCad .kicad_sch (без DNP и in_bom no); формат — по\r"
        "               расширению. Непрочитанные значения — в stderr с номером строки\r"
        "               и столбца; файл без единого значения — выход 2";
    // A prefix letter may take the place of the decimal separator: 4k7 is 4.7k or 4700, 2M2 is
    // 2200000 and 0R47 is 0.47. Case matters, since m and M are nine decades apart: 3.5m is 0.0035
    // and 3.5M is 3500000.
    texts[tkHelpNumbers] =
        "Числа пишутся так, как их пишут инженеры: 4700, 4.7k, 4k7, 2M2, 0R47, 240R,\r"
        "50u, 3.5m; приставки p n u µ m k M G; разделитель '.' или ','.\r"
        "--decimal-separator C (',' или '.') — разделитель чисел таблицы и сообщений;\r"
        "по умолчанию разделитель локали; его можно указать и до команды.";
    texts[tkHelpExamplesHeading] = "Примеры:";
    // The pair search's.
    texts[tkAmpereUnit] = "А";
    // The prefixes run from 10^-12 to 10^9, and letter case carries the value in Russian as well:
    // "м" is 10^-3 and "М" is 10^6. Micro takes two letters, "мк", so code that lays out or cuts
    // these texts cannot count on one character a prefix.
    texts[tkPicoPrefix] = "п";
    texts[tkNanoPrefix] = "н";
    texts[tkMicroPrefix] = "мк";
    texts[tkMilliPrefix] = "м";
    texts[tkKiloPrefix] = "к";
    texts[tkMegaPrefix] = "М";
    texts[tkGigaPrefix] = "Г";
    // The percent sign and the blank before it belong to the template, so {tolerance} takes a bare
    // number; a value that brought its own sign would show two.
    texts[tkPairHeading] =
        "Ряд {series}, Vref {vref}, Iadj {iadj}, допуск {tolerance} %: пары для Vout {vout}";
    texts[tkWorstCaseHeading] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, Iadj {iadj}";
    texts[tkWorstCaseMinCurrentHeading] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, "
                                          "Iadj {iadj}; ток через R1 не менее {current}";
    // The result of this template stands in {vref} or {iadj} of the worst-case headings: 1.2 V and
    // 1.3 V give "Vref от 1,2 В до 1,3 В" with a decimal comma. The units come with the values, as
    // the template has none.
    texts[tkSpread] = "от {low} до {high}";
    texts[tkVoutColumn] = "Vout, В";
    // This title has no unit, unlike those of the output voltage and the worst case. As tkHelpPair
    // says, the error is shown with an SI prefix, so its unit can differ from row to row and
    // belongs in the cell.
    texts[tkErrorColumn] = "Ошибка";
    texts[tkErrorPercentColumn] = "Ошибка, %";
    texts[tkWorstCaseColumn] = "Худший случай, В";
    texts[tkNewValuesColumn] = "Новые номиналы";
    texts[tkNearestHeading] = "Значения ряда {series} около {value}";
    // For 4000 in E24 the row below is 3900 (-2.5 %) and the row above is 4300 (+7.5 %), which
    // makes 3900 the nearer one.
    texts[tkBelowRow] = "ниже";
    texts[tkAboveRow] = "выше";
    texts[tkNearerRow] = "ближе";
    texts[tkNotANumberRefusal] =
        "{field}: {text} не является числом вида 5, 3.3, 4.7k, 4k7, 0R47 или 50u";
    // The limit of 18 digits is typed into the sentence, unlike the {max} of tkNotACountRefusal,
    // so it has to follow the reader of numbers by hand.
    texts[tkTooManyDigitsRefusal] = "{field}: в {text} больше 18 значащих цифр";
    texts[tkOutOfRangeRefusal] = "{field}: {text} вне диапазона чисел";
    texts[tkNotPositiveTextRefusal] = "{field}: значение {text} должно быть больше нуля";
    texts[tkNegativeTextRefusal] = "{field}: значение {text} не может быть отрицательным";
    texts[tkAboveLimitRefusal] = "{field}: {text} превышает предел {limit}";
    texts[tkFinerThanStepRefusal] = "{field}: {text} задано точнее шага точного поиска ({step})";
    // The list of series also stands in tkHelpPair and tkHelpNearest. A further series has to be
    // added in all three places, or the refusal and the help will disagree.
    texts[tkNotASeriesRefusal] =
        "{field}: {text} не является рядом (E1, E3, E6, E12, E24, E48, E96 или E192)";
    texts[tkNotARangeRefusal] =
        "{field}: {text} не является диапазоном вида MIN..MAX, например {example}";
    texts[tkNotACountRefusal] = "{field}: {text} не является целым числом от 1 до {max}";
    texts[tkNotAFormatRefusal] = "{field}: {text} — неизвестный формат (table, csv или json)";
    // From here the refusals judge a value that was read, so they name the field and its limits
    // instead of quoting the typed text. The word "значение" carries the grammar: a symbol such as
    // Vout can follow it without a case ending.
    texts[tkNotPositiveRefusal] = "значение {field} должно быть больше нуля";
    texts[tkNegativeRefusal] = "значение {field} не может быть отрицательным";
    texts[tkOutsideLimitsRefusal] =
        "значение {field} должно быть от {low} до {high} с шагом {step}";
    texts[tkRangeOutsideStepsRefusal] =
        "диапазон {field} должен лежать в пределах от {low} до {high} с шагом {step}";
    texts[tkRangeOutsideRefusal] = "диапазон {field} должен лежать в пределах от {low} до {high}";
    texts[tkToleranceOutsideRefusal] =
        "{field}: {value} вне пределов от 0 до {high} с шагом {step}";
    // The smallest output comes with R2 = 0, where Vref * (1 + 0/R1) + Iadj * 0 is Vref itself; a
    // larger R2 only raises it. With Vref 1.25 V, no R2 yields 1.2 V. The blank at the end of the
    // first literal keeps two words apart once the pieces are joined.
    texts[tkVoutNotAboveVrefRefusal] = "{field} ({vout}) должно быть больше Vref ({vref}): ниже "
                                       "Vref выходное напряжение не опускается ни при каком R2";
    texts[tkRangeReversedRefusal] = "{field}: MIN больше MAX";
    // A range can be in order and still hold no value: in E24, 370 to 380 falls between 360 and
    // 390.
    texts[tkEmptyR1RangeRefusal] = "{field}: в ряду {series} нет значений от {low} до {high}";
    texts[tkCountOutsideRefusal] = "значение {field} должно быть от 1 до {max}";
    texts[tkTooLargeRefusal] = "значения слишком велики для расчета";
    // The worst case pairs the lowest Vref with R1 at its upper tolerance. For 5 mA at 1.2 V and 1
    // %, R1 may be at most 1.2 / (0.005 * 1.01) = 237.6 ohms. In E24, 240 carries only 1.2 / 242.4
    // = 4.95 mA and falls out, while 220 carries 5.4 mA.
    texts[tkMinCurrentRangeRefusal] =
        "{rule}: ни одно R1 ряда {series} от {low} до {high} не обеспечивает этот ток в "
        "худшем случае (Vref {vref}, R1 +{tolerance} %); подойдет R1 не больше {largest}";
    // Two ranges meet in this sentence, so they need names of their own: {low} and {high} are the
    // range searched, {r1Min} and {r1Max} the widest one in which no R1 would do. ExpandText()
    // compares bytes, so the capitals in these names count.
    texts[tkMinCurrentRangeNoneRefusal] =
        "{rule}: ни одно R1 ряда {series} от {low} до {high} не обеспечивает этот ток в "
        "худшем случае (Vref {vref}, R1 +{tolerance} %); не подойдет ни одно R1 от {r1Min} до "
        "{r1Max}";
    // With R1 given there is no series to blame, so the text reports the current it does carry: at
    // 1.2 V and +1 %, 240 ohms carry 4.95 mA.
    texts[tkMinCurrentFixedRefusal] =
        "{rule}: через R1 = {r1} в худшем случае (Vref {vref}, R1 +{tolerance} %) течет "
        "только {carried}; подойдет R1 не больше {largest}";
    texts[tkMinCurrentFixedNoneRefusal] =
        "{rule}: через R1 = {r1} в худшем случае (Vref {vref}, R1 +{tolerance} %) течет "
        "только {carried}; не подойдет ни одно R1 от {r1Min} до {r1Max}";
    texts[tkWarningLabel] = "предупреждение";
    texts[tkFarAboveWarning] =
        "{field}: {value} намного больше, чем бывает у стабилизаторов ({usual})";
    // This wording repeats tkFarAboveWarning and adds a question about {suggestion}. It fits only
    // where there is a suggestion to offer, and an edit to the shared first half belongs in both
    // texts.
    texts[tkFarAboveSuggestionWarning] =
        "{field}: {value} намного больше, чем бывает у стабилизаторов ({usual}); может быть, "
        "имелось в виду {suggestion}?";
    // This fragment and the two after it stand in the parentheses of the warnings, as {usual}.
    // They therefore begin in lower case and end without a full stop. This one has no slots; the
    // other two must be expanded with their figures.
    texts[tkUsualVout] = "до нескольких сотен вольт";
    texts[tkUsualVref] = "{typical}, бывает от {low} до {high}";
    texts[tkUsualIadj] = "примерно от {low} до {high}";
    texts[tkNoSuchOptionUsage] = "у команды {command} нет параметра {option}";
    texts[tkOneTooManyUsage] = "нужно одно значение {name}, {arg} — лишнее";
    texts[tkOneTooManyOptionHintUsage] =
        "нужно одно значение {name}, {arg} — лишнее; параметры начинаются с '--' (--help) и могут "
        "стоять до или после {name}";
    // After a lone "--" all arguments are values, so in "pair 5 -- --count 3" the text "--count"
    // counts as a second value. The advice of tkOneTooManyOptionHintUsage would mislead there,
    // since options no longer work after that mark.
    texts[tkOneTooManyOptionsEndedUsage] =
        "нужно одно значение {name}, {arg} — лишнее; одиночный '--' завершает параметры, поэтому "
        "указывайте их до него";
    texts[tkNoValueUsage] = "не задано значение {name}";
    // The same rule has a second wording in tkPageFixedR1AndRange, which speaks of fields instead
    // of options.
    texts[tkFixedR1AndRangeUsage] = "--r1 задает R1; укажите его или --r1-range, но не оба";
    // The web page.
    texts[tkPageLanguageLabel] = "Язык";
    texts[tkPageCalculatorHeading] = "Расчет делителя";
    texts[tkPagePairHeading] = "Какие резисторы купить";
    texts[tkPagePairIntro] = "Пары стандартных резисторов для нужного напряжения, ближайшие "
                             "первыми, с худшим случаем по допускам.";
    texts[tkPagePairVoutLabel] = "Нужное напряжение, В";
    texts[tkPageSeriesLabel] = "Ряд";
    // The words in parentheses mark this field as one of two ways to settle R1; the range label
    // below begins with "или" to continue it. In the operating point's panel, tkPagePointR1Label
    // asks for plain R1, because a check needs one definite resistor.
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
    // These names fill {field} in refusals, so they leave out the units and input hints that the
    // labels carry: "Допуск: значение -1 не может быть отрицательным" reads well, while the label
    // "Допуск, %" would put the unit in the middle of it.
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
    // The three ways exclude each other because each gives the whole resistance from junction to
    // ambient. θJA is that figure by itself; θJC ends at the case, so it needs the heatsink's
    // share added, and neither half is enough alone.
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
    // The coefficient is in millionths a degree: 100 ppm/°C over a change of 50 °C is 0.5 %, which
    // moves 240 ohms by 1.2 ohms.
    texts[tkPageStatTcrLabel] = "ТКС резисторов, ppm/°C";
    texts[tkPageStatVrefTcLabel] = "ТКН Vref, ppm/°C";
    texts[tkPageStatDriftLabel] = "Дрейф резисторов, ±%";
    texts[tkPageStatSamplesLabel] = "Число плат";
    texts[tkPageStatSeedLabel] = "Зерно";
    // A window in percent is taken about Vout: 2% at 5 V means 4.9 to 5.1 V. The words uniform,
    // normal and binned are typed as input, so they stay untranslated.
    texts[tkPageStatHint] = "Окно: НИЗ..ВЕРХ в вольтах или P% от Vout; распределения: uniform, "
                            "normal[:K] и, для резисторов, binned:P; температура: НИЗ..ВЕРХ.";
    texts[tkPageStatPlotName] = "Распределение Vout плат";
    // The desktop windows' menu and pair window.
    texts[tkCalculationMenu] = "Расчет";
    // The ellipsis is the single character "…" and not three full stops, so a search for "..."
    // does not find it. The window's title, tkPairWindowTitle, has the same words without it.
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
    // The pattern in the parentheses selects files, so a translation may change the words before
    // it but not the extension. The same goes for the two filters of the parts bin.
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
    texts[tkDoubledLegUnchecked] = "рабочая точка проверяется только у пары из двух резисторов: "
                                   "введите R2, чтобы проверить свою пару";
    // Regulator models.
    texts[tkPresetAdjustable] = "регулируемый трехвыводной стабилизатор";
    texts[tkPresetLowDropout] = "регулируемый стабилизатор с малым падением напряжения";
    texts[tkPresetNegative] = "регулируемый трехвыводной стабилизатор отрицательного напряжения";
    texts[tkPresetFeedback] = "стабилизатор с выводом обратной связи";
    texts[tkPresetShunt] = "регулируемый параллельный источник опорного напряжения";
    texts[tkTopologyAcrossR1] = "Vref на R1 (OUT–ADJ)";
    texts[tkTopologyAcrossR2] = "Vref на R2 (FB–общий)";
    // Vref stands across R1 and drives Vref/R1 through it; the pin current joins below, so R2
    // carries both and adds R2 * (Vref/R1 + Iadj) to Vref. That is why Iadj is multiplied by R2
    // here. The description is a slot of its own, filled from a preset's text or from
    // tkRegulatorFromFile.
    texts[tkRegulatorHeadingR1] = "Стабилизатор {name} ({description}): R1 от OUT к ADJ, R2 от ADJ "
                                  "к общему, Vout = Vref × (1 + R2/R1) + Iadj × R2";
    // Here Vref stands across the lower resistor, so R1 and R2 trade places in the formula and the
    // pin current is multiplied by R1. With Vref 0.8 V, R1 30k and R2 10k the output is 0.8 * (1 +
    // 3) = 3.2 V, and an Ifb of 0.1 µA adds 3 mV.
    texts[tkRegulatorHeadingR2] = "Стабилизатор {name} ({description}): R1 от OUT к FB, R2 от FB к "
                                  "общему, Vout = Vref × (1 + R1/R2) + Ifb × R1";
    texts[tkRegulatorFromFile] = "из файла";
    // Only the visible symbol changes to Ifb; the slot is still called {iadj}, so a caller can
    // fill this heading and tkPairHeading with the same values. Renaming the slot here would leave
    // it unfilled.
    texts[tkPairHeadingR2] =
        "Ряд {series}, Vref {vref}, Ifb {iadj}, допуск {tolerance} %: пары для Vout {vout}";
    texts[tkWorstCaseHeadingR2] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, Ifb {iadj}";
    // The current is that of R2, not of R1, because in this circuit R2 is the resistor with Vref
    // across it.
    texts[tkWorstCaseMinCurrentHeadingR2] = "Худший случай: R1 и R2 ±{tolerance} %, Vref {vref}, "
                                            "Ifb {iadj}; ток через R2 не менее {current}";
    texts[tkRegulatorsHeading] =
        "Модели стабилизаторов (токи вывода: тип./макс.; минимальная нагрузка и падение: макс.)";
    texts[tkNameColumn] = "Имя";
    texts[tkTopologyColumn] = "Схема";
    texts[tkVrefColumn] = "Vref мин./тип./макс.";
    texts[tkPinCurrentColumn] = "Ток вывода";
    texts[tkMinLoadColumn] = "Мин. нагрузка";
    texts[tkDropoutColumn] = "Падение";
    texts[tkJunctionColumn] = "Tj макс.";
    texts[tkThetaColumn] = "θJA, °C/Вт";
    texts[tkNotNegativeRefusal] =
        "значение {field} должно быть меньше нуля: стабилизатор отрицательного напряжения";
    texts[tkNotARegulatorRefusal] = "{field}: стабилизатора {text} нет; есть {example}";
    // This mirrors tkVoutNotAboveVrefRefusal for negative voltages. With Vref -1.25 V the output
    // closest to zero comes at R2 = 0 and is -1.25 V, so -1 V cannot be reached, although it is
    // the greater number.
    texts[tkVoutNotBelowVrefRefusal] =
        "{field} ({vout}) должно быть меньше Vref ({vref}): ни при каком R2 выходное напряжение не "
        "подходит к нулю ближе, чем Vref";
    // The bound is worked out on R2: at Vref 0.8 V, 10k with +1 % carries 0.8 / 10100 = 79.2 µA,
    // so it fails a demand of 80 µA that its nominal value would just meet.
    texts[tkMinCurrentR2Refusal] =
        "{rule}: ни одно R2 ряда {series} от {low} не обеспечивает этот ток в худшем "
        "случае (Vref {vref}, R2 +{tolerance} %)";
    texts[tkCannotReadFile] = "{file}: не удалось прочитать файл: {reason}";
    // {expected} takes one of the noun phrases below, from tkListFileNumber to tkListFileEnd, so
    // they stand in the nominative and have no full stop: "ожидалось число". The position in front
    // has the file:line:column form that many editors can jump to.
    texts[tkListFileError] = "{file}:{line}:{column}: ожидалось {expected}";
    texts[tkListFileNumber] = "число";
    texts[tkListFileNonNegative] = "число не меньше 0";
    texts[tkListFileName] = "имя в кавычках";
    texts[tkListFileText] = "текст в кавычках";
    texts[tkListFileReference] = "опорное напряжение (reg_vref_typ или reg_vref), не равное 0";
    texts[tkListFileType] = "тип стабилизатора (reg_type)";
    texts[tkListFileOrdered] = "reg_vref_min ≤ reg_vref_typ ≤ reg_vref_max";
    // This phrase brings a slot of its own into the sentence of tkListFileError. ExpandText() goes
    // through its pairs in order and sees slots inside text inserted earlier, so {name} must be
    // filled beforehand or come after {expected}; the other way round it would stay visible.
    texts[tkListFileNewName] = "имя, которого еще не было, а не {name}";
    texts[tkListFileEnd] = "конец файла";
    texts[tkRegulatorFileUsage] = "--regulators задает файл; укажите и --regulator ИМЯ";
    texts[tkRegulatorsSummary] =
        "regulators       модели стабилизаторов: таблица, csv, json или файл KiCad";
    texts[tkHelpRegulators] =
        "Использование: ostrevo-calc regulators [параметры]\r"
        "\r"
        "Модели стабилизаторов: предустановки, а с --regulators перед ними модели\r"
        "из файла.\r"
        "  --regulators ФАЙЛ  список стабилизаторов KiCad PCB Calculator (.pcbcalc)\r"
        "  --format F         table, csv, json или pcbcalc (по умолчанию table);\r"
        "                     pcbcalc — файл, который читают KiCad и --regulators,\r"
        "                     с --regulators в нем только модели из файла\r"
        "  --decimal-separator C\r"
        "                     ',' или '.' в таблице (по умолчанию разделитель локали)";
    // The formulas repeat those of tkRegulatorHeadingR1 and tkRegulatorHeadingR2, and the circuit
    // decides which applies. The preset names in the last line are typed by users, so they are
    // kept letter for letter. Negative models take a signed VOUT, as the example with -12 shows.
    texts[tkHelpRegulatorModel] =
        "Модель стабилизатора (список: 'ostrevo-calc regulators'):\r"
        "  --regulator ИМЯ    стабилизатор: предустановка или модель из файла; его\r"
        "                     Vref (тип., мин..макс), ток вывода (тип., 0..макс) и\r"
        "                     схема включения; --vref, --iadj, --vref-range,\r"
        "                     --iadj-range заменяют одно его значение\r"
        "  --regulators ФАЙЛ  список стабилизаторов KiCad PCB Calculator (.pcbcalc);\r"
        "                     его имена сравниваются без учета регистра и идут\r"
        "                     раньше предустановок\r"
        "  --divider-ratio N  ток делителя не меньше N × макс. тока вывода (по\r"
        "                     умолчанию 100), у стабилизаторов с выводом обратной\r"
        "                     связи и у моделей без минимальной нагрузки\r"
        "  R1 всегда резистор от выхода, R2 — к общему. Схема Vref на R1 (трехвыводной\r"
        "  регулируемый): Vout = Vref × (1 + R2/R1) + Iadj × R2. Схема Vref на R2\r"
        "  (вывод обратной связи, параллельный источник): Vout = Vref × (1 + R1/R2)\r"
        "  + Ifb × R1, R1 по умолчанию от 10k до 100k. У отрицательного стабилизатора\r"
        "  VOUT и Vref отрицательны (pair -12 --regulator neg-1v25).\r"
        "  Предустановки (обобщенные детали по типовым техническим описаниям):\r"
        "  adj-1v25, adj-1v25-ldo, neg-1v25, fb-0v8, fb-0v6, shunt-2v495.";
    texts[tkWattUnit] = "Вт";
    texts[tkFaradUnit] = "Ф";
    texts[tkHertzUnit] = "Гц";
    texts[tkCelsiusUnit] = "°C";
    texts[tkThetaUnit] = "°C/Вт";
    // {point} is filled with the expanded tkCheckPoint, giving for example "Vin 12 В, нагрузка 0,5
    // А, среда 25 °C". That text therefore has no full stop and no heading words of its own.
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
    // The middle verdict marks a figure that passes with little to spare. By the rules in
    // tkHelpCheck, a resistor rated 0.125 W gets it above 0.0625 W, and the headroom gets it
    // within 10 % of the dropout.
    texts[tkVerdictWarning] = "внимание";
    texts[tkVerdictFails] = "не проходит";
    texts[tkVerdictNotChecked] = "не проверено";
    // {corner} is a list put together from the short forms below, such as "Vin макс.", so they end
    // in an abbreviation that a comma can follow. tkCornerTypical replaces the whole list when no
    // quantity has left its typical value.
    texts[tkCornerNote] = "{check}: худший угол — {corner}";
    texts[tkCornerMin] = "{name} мин.";
    texts[tkCornerMax] = "{name} макс.";
    texts[tkCornerTypical] = "все значения типовые";
    // Lower case, because the word stands inside a corner's list as {name}: "нагрузка макс.". The
    // field's name, tkPageLoadName, begins a sentence and is capitalised.
    texts[tkLoadName] = "нагрузка";
    // The limits are inclusive: a figure equal to its limit passes, and this note says so where
    // the table shows two equal numbers.
    texts[tkAtLimitNote] = "{check}: ровно на пределе, это проходит";
    texts[tkThetaNeededNote] = "нужно θ ≤ {theta}";
    // The heatsink's figure is what remains of the allowed θ after the case. At 2 W, 25 °C ambient
    // and a limit of 125 °C, θ may be (125 - 25) / 2 = 50 °C/W; with θJC 5 the heatsink may have
    // at most 45.
    texts[tkHeatsinkNeededNote] = "нужно θ ≤ {theta}: радиатор не хуже {heatsink} при θJC {case}";
    // This text names options and the next one names fields, for the same missing input. A change
    // to the accepted thermal paths has to reach both, and tkThermalPathUsage and
    // tkPageThermalPathRefusal besides.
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
    // {text} takes one of the phrases below, which is why they begin in lower case and have no
    // full stop.
    texts[tkNeglectsNote] = "Не учтено: {text}";
    texts[tkThermalNeglects] =
        "в Pd — ток покоя, кроме тока вывода ADJ, и зависимость θ от температуры";
    texts[tkHeadroomNeglects] =
        "пульсации на входе; падение напряжения — макс. из модели при указанном в ней токе";
    texts[tkResistorNeglects] = "снижение допустимой мощности резисторов с температурой";
    // The rule bounds the capacitor from below, C ≥ 1/(2π × f × R1): at 100 Hz and 240 ohms that
    // is about 6.6 µF. A smaller R1 asks for a larger capacitor.
    texts[tkCapacitorNeglects] =
        "ESR и допуск конденсатора; правило: его сопротивление на частоте пульсаций меньше R1";
    texts[tkNoSuchPackageRefusal] =
        "у стабилизатора {name} нет θJA для корпуса {text}; есть: {list}";
    texts[tkNoModelPackageRefusal] = "--package {text} требует --regulator с корпусами";
    texts[tkThermalPathUsage] =
        "укажите один путь отвода тепла: --package, --theta-ja или --theta-jc с --heatsink";
    texts[tkCheckNeedsUsage] = "check требует --r1, --r2 и --vin";
    texts[tkCheckSummary] =
        "check            рабочая точка пары: мощность, Tj, запас, мин. нагрузка";
    // A trace of the formulas with nominal values: Vin 12 V, Vout 5 V, load 0.5 A and R1 240 give
    // a divider current of 5.2 mA and Pd = 7 × 0.5052 = 3.54 W; 50 µA of Iadj adds less than a
    // milliwatt. With θ 20 °C/W and 25 °C ambient, Tj is 95.7 °C. The check itself takes the worst
    // corner, where Vin is highest and Vout lowest.
    texts[tkHelpCheck] =
        "Использование: ostrevo-calc check --r1 R1 --r2 R2 --vin V [параметры]\r"
        "\r"
        "Рабочая точка пары резисторов R1, R2 на стабилизаторе.\r"
        "  --vin V | МИН..МАКС    входное напряжение (модуль у отрицательного)\r"
        "  --load I | МИН..МАКС   ток нагрузки (0)\r"
        "  --ambient T            температура среды, °C (25)\r"
        "  --package P | --theta-ja N | --theta-jc N --heatsink N\r"
        "                         путь отвода тепла: корпус модели, θJA или θJC\r"
        "                         плюс радиатор, °C/Вт\r"
        "  --ripple-hz F          частота пульсаций для конденсатора ADJ (100)\r"
        "  --resistor-rating P    допустимая мощность резистора, Вт (0.125)\r"
        "  --tolerance P          допуск резисторов в % (1)\r"
        "  --vref V, --vref-range МИН..МАКС, --iadj I, --iadj-range МИН..МАКС\r"
        "                         как у pair ('ostrevo-calc pair --help')\r"
        "  --format F             table, csv или json (table)\r"
        "  Каждая проверка в худшем углу: R1, R2 ±допуск, Vref и Iadj по разбросу,\r"
        "  Vin и нагрузка по диапазону; ровно на пределе — норма.\r"
        "  Pd = (Vin макс − Vout мин) × (нагрузка + ток делителя) + Iadj × (Vin − Vadj);\r"
        "  Tj = среда + Pd × θ; запас = Vin мин − Vout макс против падения модели\r"
        "  (внимание в пределах 10 %); мин. нагрузка: ток делителя + мин. нагрузка;\r"
        "  мощность каждого резистора (внимание выше половины допустимой);\r"
        "  конденсатор ADJ: C ≥ 1/(2π × f × R1). Код 3: проверка не проходит.\r"
        "  pair ... --vin V [--load I ...] оставляет пары, которые проходят.";
    texts[tkPdTjColumn] = "Pd / Tj";
    // {reasons} is a list built from tkDroppedReason, which has a {count} of its own for one
    // check, while {count} here is the total. The reasons have to be expanded first; otherwise the
    // total could land in their slots.
    texts[tkDroppedPairsNote] =
        "отброшено пар, не прошедших проверку рабочей точки: {count} ({reasons})";
    texts[tkDroppedReason] = "{check}: {count}";
    texts[tkPointNeedsVinUsage] = "параметрам рабочей точки нужно --vin";
    texts[tkResistorPowerReason] = "мощность резисторов";
    texts[tkMinCurrentOptionRule] = "{field} {current}";
    // {ratio} occurs twice and one value serves both, since ExpandText() replaces every
    // occurrence. With a ratio of 100 and a pin current of 100 µA the rule asks for 10 mA.
    texts[tkDividerRuleShortfall] =
        "{field} {ratio} (правило делителя: {ratio} × макс. ток вывода {pin} = {current})";
    // Here the current sets a ceiling for R2, and Vout carries it over to R1. With Vref 0.8 V, 100
    // µA and 1 %, R2 may be at most 7921 ohms; 5 V needs R1/R2 = 5/0.8 - 1 = 5.25, so R1 ends near
    // 41.6k, leaving Ifb aside. A range that starts at 43k has no answer.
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
    texts[tkPcbcalcLosesFigures] =
        "в файле pcbcalc нет места для минимальной нагрузки, падения напряжения, предельной "
        "температуры и тепловых сопротивлений: {names} прочитаются из него без них";
    // One value may consist of a single resistor, so the counts start at 1; tkPairPartsRefusal
    // speaks of a divider, whose two legs need one each, and allows 2 to 4.
    texts[tkPartsRefusal] = "{field}: {text} — допустимо 1, 2 или 3";
    texts[tkCombinationHeading] = "Ближайшее к {value} из ряда {series}, до {parts} резисторов";
    texts[tkCombinationRow] = "сочетание";
    texts[tkCombinationValueRow] = "значение";
    texts[tkCombinationErrorRow] = "отклонение";
    texts[tkPartsValueOutsideRefusal] =
        "{field} должно лежать в пределах от {low} до {high}, где лежат резисторы сочетаний";
    // The texts that end in "пропущено" concern one value, which is left out, and give its line
    // and column. tkBinNoValue and tkBinNoHeader refuse the file as a whole and so name only the
    // file.
    texts[tkBinNotAResistance] = "{file}:{line}:{column}: {text} — не сопротивление; пропущено";
    texts[tkBinNotPositive] = "{file}:{line}:{column}: {text} — не больше нуля; пропущено";
    texts[tkBinOutsideLimits] =
        "{file}:{line}:{column}: {text} — вне пределов от {low} до {high}; пропущено";
    texts[tkBinFinerThanStep] = "{file}:{line}:{column}: {text} — точнее {step}; пропущено";
    texts[tkBinNoValue] =
        "{file}: ни одно значение не прочитано как сопротивление; подбирать не из чего";
    texts[tkBinNoHeader] = "{file}: нет строки заголовка со столбцом Value или Comment";
    texts[tkStockHeading] = "Ближайшее к {value} из значений файла {file} ({count})";
    texts[tkStockPartsHeading] =
        "Ближайшее к {value} из значений файла {file} ({count}), до {parts} резисторов";
    texts[tkStockSeriesUsage] = "--stock и --series исключают друг друга";
    // This phrase stands in the {series} slot of a pair table's heading, right after the word
    // "Ряд", so it begins in lower case and has no punctuation at its end.
    texts[tkStockSeriesName] = "из файла ({count} значений)";
    texts[tkPairPartsRefusal] = "{field}: {text} — допустимо 2, 3 или 4";
    texts[tkPartsWithoutPointUsage] = "--parts 3 и 4 пока не сочетаются с --vin";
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
    // For a normal distribution, 0.135 % and 99.865 % are the points three σ below and above the
    // mean. The two rows can thus be read against the ±3σ of tkYieldRssRow, while still describing
    // boards whose distribution is not normal.
    texts[tkYieldQuantileLowRow] = "Квантиль 0,135 %";
    texts[tkYieldQuantileHighRow] = "Квантиль 99,865 %";
    texts[tkYieldRow] = "Годных";
    // This is the complement of the yield, counted in millionths: 99.73 % inside the window leaves
    // 0.27 %, or 2700 ppm, outside.
    texts[tkYieldPpmRow] = "Вне окна";
    texts[tkYieldSharesHeading] = "Доли дисперсии";
    texts[tkYieldPinTerm] = "Ток вывода";
    texts[tkYieldTemperatureTerm] = "Температура";
    texts[tkYieldDriftTerm] = "Дрейф";
    texts[tkYieldColumn] = "Годных, %";
    texts[tkStatDistributionRefusal] =
        "{field}: неизвестное распределение {text}; допустимо {choices}";
    texts[tkStatNumberRefusal] = "{field}: {text} — не число";
    texts[tkStatOutsideRefusal] = "{field}: {text} вне пределов {low} .. {high}";
    texts[tkStatRangeRefusal] =
        "{field}: ожидается диапазон НИЗ..ВЕРХ (например, {example}), получено {text}";
    // A range given backwards is refused, not turned round, and the text quotes it whole so that
    // both ends can be seen.
    texts[tkStatReversedRefusal] = "{field}: в диапазоне {text} нижняя граница выше верхней";
    texts[tkStatWindowEmptyRefusal] = "{field}: окно {text} пусто";
    texts[tkStatCountRefusal] =
        "{field}: ожидается целое число от {low} до {high}, получено {text}";
    // The distribution binned:P cuts the middle ±P % out of the tolerance band: 1 out of 5 %
    // leaves parts that are 1 to 5 % off on either side. A hole as wide as the tolerance leaves
    // nothing to draw from, so equality is refused too.
    texts[tkStatBinnedRefusal] =
        "{field}: вырезанная середина ±{hole} % не уже допуска ±{tolerance} %";
    texts[tkStatWindowMissesRefusal] =
        "{field}: окно {low} .. {high} не содержит желаемого Vout {vout}";
    texts[tkRankRefusal] = "{field}: неизвестный порядок {text}; допустимо {choices}";
    texts[tkYieldNeedsUsage] = "yield нужны --r1 и --r2";
    texts[tkRankNeedsWindowUsage] = "--rank yield нужно --spec";
    // The line breaks fall inside the literals here, so the source lines do not show the lines of
    // the text; follow "\r" when editing, and keep the blanks behind it, which form the columns.
    // The number of boards sets the finest step of the yield: with 1000000 boards, one board is 1
    // ppm.
    texts[tkHelpYield] =
        "Статистика плат (yield --r1 R1 --r2 R2 [параметры]):\r  --spec НИЗ..ВЕРХ | P%   окно "
        "выхода, В, или ±P % от --vout (или от номинала)\r  --vout V               желаемое "
        "напряжение, от которого считается ошибка\r  --r-dist uniform | normal[:K] | binned:P\r    "
        "                     распределение R1 и R2 в допуске (uniform)\r  --vref-dist uniform | "
        "normal[:K]   распределение Vref (uniform)\r  --temp НИЗ..ВЕРХ       температура, °C (25); "
        "--tcr PPM, --vref-tc PPM\r  --drift P              дрейф резисторов за срок службы, ±P "
        "%\r  --samples N            число плат (1000000, до 10000000); --seed S (1)\r"
        "  --format F             table, csv или json (table)\r"
        "  --histogram ФАЙЛ       распределение выхода в ФАЙЛ: .csv (границы и числа)\r"
        "                         или .svg (рисунок)\r  и "
        "параметры стабилизатора pair: --regulator, --vref, --tolerance, ...\r  pair ... --spec S: "
        "столбцы годных и Cpk; --rank yield: по числу годных.";
    texts[tkPlotWindowMark] = "Окно";
    texts[tkHistogramFileRefusal] = "{field}: {text} — ожидается имя файла .csv или .svg";
    // The counterpart of tkCannotReadFile for writing; both end in {reason}, so what went wrong
    // comes from the caller and not from this table.
    texts[tkCannotWriteFile] = "{file}: не удалось записать файл: {reason}";
    // The pair windows' statistics panel.
    texts[tkStatisticsPanel] = "Статистика плат";
    // The windows' panel has keys apart from the page's tkPageStat ones, even where the words
    // agree, as in tkStatTcrLabel. The labels do differ in places: this one carries the unit that
    // the page explains in tkPageStatHint.
    texts[tkStatWindowLabel] = "Окно Vout, В или ±%";
    texts[tkStatResistorDistLabel] = "Распределение R1 и R2";
    texts[tkStatVrefDistLabel] = "Распределение Vref";
    texts[tkStatTemperatureLabel] = "Температура, °C (или MIN..MAX)";
    texts[tkStatTcrLabel] = "ТКС резисторов, ppm/°C";
    texts[tkStatVrefTcLabel] = "ТКН Vref, ppm/°C";
    texts[tkStatDriftLabel] = "Дрейф резисторов, %";
    // These short forms go without units, so that they can stand as {field} at the head of a
    // refusal, as the page's names do.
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
