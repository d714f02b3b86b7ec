/*
 * Builds a table of Russian messages at compile time, one string per key, and declares the span
 * through which Text reaches the tables of all languages. A lambda fills the array by key, and a
 * static_assert then stops the build if a slot was left empty. Words in braces such as {option}
 * are slots to be filled by name, and "\r" is the line break inside a text. Options, defaults and
 * limits are spelled out in the help as plain words, so a change of behaviour needs the matching
 * text changed by hand.
 */
#pragma once

// The Russian texts of the command line (TCommandLineTextKey), the source
// po/*.po translates alongside texts_ru.h's. Only the command line's catalog
// and its generated translations read them.
#include "calc/texts.h"

#include <algorithm>
#include <array>

namespace ostrevo {

using TCommandLineTextArray = std::array<std::string_view, CommandLineTextKeyCount>;

// The lambda runs during compilation, so the table needs no start-up code and can be read from any
// static initializer. The views point at string literals, which live as long as the program. Being
// inline, the table is one object however many sources include this header.
inline constexpr TCommandLineTextArray RussianCommandLineTexts = [] {
    // Every slot starts as an empty view, which is what the static_assert below looks for.
    // Assigning by key makes the order of the statements irrelevant to the order of the enum, but
    // a key assigned twice silently keeps the later text.
    TCommandLineTextArray texts{};
    // The second and third lines are indented by 15 characters so that the program name stands
    // under the one after "Использование: ". A translation with a longer or shorter first word
    // needs its own indent.
    texts[tkUsageSynopsis] =
        "Использование: ostrevo-calc [--decimal-separator C] РЕЖИМ ТЕКСТ_A ТЕКСТ_B\r"
        "               ostrevo-calc КОМАНДА [аргументы и параметры]\r"
        "               ostrevo-calc --help | --version | КОМАНДА --help";
    // {program} is a slot here, while the synopsis above and the command help below spell
    // ostrevo-calc out, so renaming the program means editing both kinds of text.
    texts[tkHelpHint] = "Режимы и параметры: '{program} --help'.";
    texts[tkUnknownOption] = "неизвестный параметр {option}";
    texts[tkSeparatorTakes] = "--decimal-separator принимает ',' или '.', а не {value}";
    texts[tkNoMode] = "не задан режим";
    texts[tkUnknownMode] = "неизвестный режим {mode} ({choices})";
    // The number stands after a colon because a Russian noun changes its ending with the number
    // before it; this wording is right for 1, 3 or 5 alike. The other texts that report a number
    // of arguments do the same.
    texts[tkModeTakesTwoTexts] = "режиму {mode} нужны два текста, задано: {count}";
    texts[tkCannotWriteOutput] = "не удалось записать вывод";
    texts[tkHelpIntro] =
        "Резисторы регулируемого стабилизатора, Vout = 1,25 * (1 + R2/R1): тот же\r"
        "расчет, что и в окне Ostrevo.";
    // Both resistor modes take the voltage first and the known resistor second. For example, "vout
    // 240 720" asks for 1.25 * (1 + 720/240) = 5 V, and "r2 5 240" asks for the way back, (5/1.25
    // - 1) * 240 = 720 ohms.
    texts[tkHelpModes] =
        "Режимы (тексты читаются так же, как окно читает свои поля):\r"
        "  vout   ТЕКСТ_A = R1,   ТЕКСТ_B = R2   выходное напряжение пары резисторов\r"
        "  r1     ТЕКСТ_A = Vout, ТЕКСТ_B = R2   R1 для нужного напряжения: точное и E24\r"
        "  r2     ТЕКСТ_A = Vout, ТЕКСТ_B = R1   R2 для нужного напряжения: точное и E24";
    texts[tkHelpCommandsHeading] = "Команды:";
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
    // {program} occurs three times in this text, so filling it in has to replace each occurrence,
    // not just the first.
    texts[tkHelpCommandHint] =
        "Параметры команды: '{program} КОМАНДА --help'\r"
        "(или '{program} help КОМАНДА'); полное руководство: 'man {program}'.";
    // Code 1 covers the two kinds of notice Calculate returns, a missing input and a voltage below
    // the floor. The 1.2 V here repeats VoltageFloor in calculate.cpp and has to move with it.
    texts[tkHelpExitStatus] =
        "Код возврата: 0 — результаты в stdout; 1 — сообщение в stderr (не введен\r"
        "параметр, Vout меньше 1,2 В); 2 — ошибка в stderr; 3 — check: проверка\r"
        "не проходит; 64 — неверный вызов; 74 — вывод не удалось записать.";
    texts[tkUnknownCommand] = "нет команды {command} ({choices})";
    texts[tkHelpTakesOneCommand] = "help принимает одну команду, задано: {count}";
    // The summaries pad the usage part to 17 characters so that the descriptions line up in a
    // list. The one for yield is longer than that, with its two required options, and its
    // description starts further right.
    texts[tkPairSummary] = "pair VOUT        лучшие пары стандартных резисторов для напряжения";
    // The 3.47 mA goes with the upper end of the default R1 range: 1.25 V / 360 ohms = 3.47 mA, so
    // a new range or reference needs a new figure. The last line names the csv and json keys,
    // which scripts may rely on and which stay untranslated; --parts and --prefer add the further
    // keys given beside them.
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
        "  --prefer ФАЙЛ      номиналы, которые уже есть на плате (файл как у --stock):\r"
        "                     годится любое значение, но делители с ошибкой в пределах\r"
        "                     --max-error идут первыми, с меньшим числом новых\r"
        "                     номиналов; столбец «Новые номиналы», в csv и json\r"
        "                     new_values\r"
        "  --max-error P      граница ошибки для --prefer в % (по умолчанию допуск)\r"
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
    // An addition to the pair help for the options that pair shares with check. It gives their
    // names only and sends the reader to the check help for meanings and defaults, so those are
    // kept in one place.
    texts[tkHelpPairPoint] =
        "Рабочая точка: с --vin остаются только пары, которые проходят проверки check,\r"
        "и рядом с каждой ее худшие Pd и Tj. Параметры те же, что у check\r"
        "('ostrevo-calc check --help'):\r"
        "  --vin V | МИН..МАКС, --load I | МИН..МАКС, --ambient T, --package P,\r"
        "  --theta-ja N, --theta-jc N --heatsink N, --ripple-hz F, --resistor-rating P";
    // As with the operating point, the distribution options are only listed here; their value
    // forms and defaults are in tkHelpYield.
    texts[tkHelpPairStatistics] =
        "Статистика плат каждой пары (как у yield: 'ostrevo-calc yield --help'):\r"
        "  --spec НИЗ..ВЕРХ | P%  окно выхода: столбцы годных, % и Cpk\r"
        "  --rank yield           пары по числу годных, затем как обычно\r"
        "  --r-dist, --vref-dist, --temp, --tcr, --vref-tc, --drift, --samples, --seed";
    texts[tkYieldSummary] = "yield --r1 R1 --r2 R2 сколько плат с парой попадет в окно";
    texts[tkNearestSummary] = "nearest ЗНАЧЕНИЕ ближайшие значения ряда ниже и выше ЗНАЧЕНИЯ";
    // For 500 in E24 the neighbours are 470, which is 6 % below, and 510, which is 2 % above, so
    // 510 is the nearer. The json keys depend on the options: below, above and nearer for the
    // plain search, but kind, parts, exact, achieved and error_pct with --parts.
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
    // A prefix letter may take the place of the decimal separator: 4k7 is 4700, 2M2 is 2200000 and
    // 0R47 is 0.47. Case matters between m and M, a factor of 10^9 apart.
    texts[tkHelpNumbers] =
        "Числа пишутся так, как их пишут инженеры: 4700, 4.7k, 4k7, 2M2, 0R47, 240R,\r"
        "50u, 3.5m; приставки p n u µ m k M G; разделитель '.' или ','.\r"
        "--decimal-separator C (',' или '.') — разделитель чисел таблицы и сообщений;\r"
        "по умолчанию разделитель локали; его можно указать и до команды.";
    texts[tkHelpExamplesHeading] = "Примеры:";
    texts[tkNotAFormatRefusal] = "{field}: {text} — неизвестный формат (table, csv или json)";
    texts[tkNoSuchOptionUsage] = "у команды {command} нет параметра {option}";
    texts[tkOneTooManyUsage] = "нужно одно значение {name}, {arg} — лишнее";
    // {name} appears twice, so both places need filling. This variant adds the hint for an
    // argument that looks like a mistyped option, for example one with a single dash.
    texts[tkOneTooManyOptionHintUsage] =
        "нужно одно значение {name}, {arg} — лишнее; параметры начинаются с '--' (--help) и могут "
        "стоять до или после {name}";
    // After a lone '--' even a correctly spelled option counts as a value and ends up as the
    // surplus argument, so this variant tells the user to move it in front.
    texts[tkOneTooManyOptionsEndedUsage] =
        "нужно одно значение {name}, {arg} — лишнее; одиночный '--' завершает параметры, поэтому "
        "указывайте их до него";
    texts[tkNoValueUsage] = "не задано значение {name}";
    texts[tkFixedR1AndRangeUsage] = "--r1 задает R1; укажите его или --r1-range, но не оба";
    // The two topology names say which resistor has the reference across it, and with it what sets
    // the divider current: Vref / R1 here, Vref / R2 in the next text.
    texts[tkTopologyAcrossR1] = "Vref на R1 (OUT–ADJ)";
    texts[tkTopologyAcrossR2] = "Vref на R2 (FB–общий)";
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
    texts[tkRegulatorFileUsage] = "--regulators задает файл; укажите и --regulator ИМЯ";
    texts[tkRegulatorsSummary] =
        "regulators       модели стабилизаторов: таблица, csv, json или файл KiCad";
    // This command takes a fourth format, pcbcalc, that the other commands' help does not offer.
    // With --regulators, that output holds the file's models alone, while the list itself also
    // shows the presets after them.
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
    // R1 is the resistor at the output in both topologies, so the formulas mirror each other. With
    // Vref = 1.25 V across R1, 240 and 720 ohms and 50 uA give 1.25 * (1 + 720/240) + 0.036 =
    // 5.036 V. With it across R2, R1 = 30k, R2 = 10k and 1 uA give 1.25 * (1 + 30/10) + 0.03 =
    // 5.03 V. The default divider ratio of 100 asks for at least 5 mA when the pin current is at
    // most 50 uA.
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
    texts[tkCheckNeedsUsage] = "check требует --r1, --r2 и --vin";
    texts[tkCheckSummary] =
        "check            рабочая точка пары: мощность, Tj, запас, мин. нагрузка";
    // Example for the formulas, leaving out the small Iadj term: 12 V in, 5 V out and 0.1 A of
    // load plus divider current give Pd = 7 * 0.1 = 0.7 W; with 50 °C/W and 25 °C ambient, Tj = 25
    // + 35 = 60 °C. For the ADJ capacitor, 100 Hz and R1 = 240 ohms give 1 / (2π * 100 * 240),
    // about 6.6 uF. A value exactly at its limit passes.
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
    texts[tkDroppedPairsNote] =
        "отброшено пар, не прошедших проверку рабочей точки: {count} ({reasons})";
    texts[tkDroppedReason] = "{check}: {count}";
    texts[tkPointNeedsVinUsage] = "параметрам рабочей точки нужно --vin";
    texts[tkResistorPowerReason] = "мощность резисторов";
    // {names} takes the models concerned. The warning matters because such a file still reads
    // back, but the checks that rest on these figures then have nothing to work from.
    texts[tkPcbcalcLosesFigures] =
        "в файле pcbcalc нет места для минимальной нагрузки, падения напряжения, предельной "
        "температуры и тепловых сопротивлений: {names} прочитаются из него без них";
    // The limits differ by command: nearest builds one value from 1 to 3 resistors, whereas pair
    // needs at least one for each arm and allows 2 to 4. That is why tkPairPartsRefusal exists
    // beside this text.
    texts[tkPartsRefusal] = "{field}: {text} — допустимо 1, 2 или 3";
    texts[tkCombinationHeading] = "Ближайшее к {value} из ряда {series}, до {parts} резисторов";
    texts[tkCombinationRow] = "сочетание";
    texts[tkCombinationValueRow] = "значение";
    texts[tkCombinationErrorRow] = "отклонение";
    // Two headings for a stock file, because --parts defaults to 1 there and a single resistor
    // needs no "up to {parts}" ending.
    texts[tkStockHeading] = "Ближайшее к {value} из значений файла {file} ({count})";
    texts[tkStockPartsHeading] =
        "Ближайшее к {value} из значений файла {file} ({count}), до {parts} резисторов";
    texts[tkStockSeriesUsage] = "--stock и --series исключают друг друга";
    texts[tkPairPartsRefusal] = "{field}: {text} — допустимо 2, 3 или 4";
    // --max-error only sets the bound within which --prefer puts dividers with fewer new values
    // first, so alone it would have no effect.
    texts[tkMaxErrorWithoutPreferRefusal] = "{field} действует только вместе с --prefer";
    texts[tkYieldColumn] = "Годных, %";
    texts[tkRankRefusal] = "{field}: неизвестный порядок {text}; допустимо {choices}";
    texts[tkYieldNeedsUsage] = "yield нужны --r1 и --r2";
    texts[tkRankNeedsWindowUsage] = "--rank yield нужно --spec";
    // Adjacent literals join into one string, so the output breaks at each "\r" and not where the
    // source lines end; the space before a closing quote belongs to the sentence. With --spec 2%
    // and --vout 5 the window is 4.9..5.1 V; without --vout the percentage is taken from the
    // nominal output.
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
    // The extension of the file name alone chooses between bin edges with counts and a drawing, so
    // any other ending is refused with this text.
    texts[tkHistogramFileRefusal] = "{field}: {text} — ожидается имя файла .csv или .svg";
    texts[tkCannotWriteFile] = "{file}: не удалось записать файл: {reason}";
    return texts;
}();

// Catches a key that was added to the enum without a text, at compile time. It looks at the
// Russian table only, and it also means that no text here can be left blank on purpose.
static_assert(std::none_of(RussianCommandLineTexts.begin(), RussianCommandLineTexts.end(),
                           [](std::string_view text) { return text.empty(); }),
              "every TCommandLineTextKey needs a Russian text");

// Every language's command-line texts, indexed by TLanguage as Languages()
// is. Defined in the generated file.
extern const std::span<const TCommandLineTextArray> CommandLineCatalogs;

} // namespace ostrevo
