// The page's way into the core: a few C functions that take and give UTF-8
// text, JSON where there is structure. The page decides nothing about numbers:
// the three modes go through the window's form logic, pair and nearest
// through the design library, whose answers come back as data that the page
// lays out (design_json.h).
#include "calc/errors.h"
#include "calc/form_model.h"
#include "calc/key_filter.h"
#include "calc/language.h"
#include "calc/texts.h"
#include "design/fields.h"
#include "design/pair_design.h"
#include "design/regulator_model.h"
#include "present/json_writer.h"
#include "web/design_json.h"
#include "web/statistics_json.h"

#include "ostrevo/identity.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrevo::web {

namespace {

using design::AppendJsonString;

// The answer of the last call, alive until the next one.
std::string g_answer;

const char* Answer(std::string text) {
    g_answer = std::move(text);
    return g_answer.c_str();
}

// The texts the page shows, named as the page's elements ask for them.
constexpr std::pair<TTextKey, std::string_view> PageTexts[] = {
    {tkCalcTypeTitle, "calcTypeTitle"},
    {tkOutputVoltageMode, "mode0"},
    {tkR1Mode, "mode1"},
    {tkR2Mode, "mode2"},
    {tkOutputVoltageLabel, "label0"},
    {tkR1Label, "label1"},
    {tkR2Label, "label2"},
    {tkVoltUnit, "unit0"},
    {tkOhmUnit, "unit1"},
    {tkOhmUnit, "unit2"},
    {tkOutputVoltageName, "name0"},
    {tkR1Name, "name1"},
    {tkR2Name, "name2"},
    {tkResultsName, "resultsName"},
    {tkCircuitName, "circuitName"},
    {tkCalcButton, "calcButton"},
    {tkAboutButton, "aboutButton"},
    {tkAboutTitle, "aboutTitle"},
    {tkPageLanguageLabel, "language"},
    {tkPageCalculatorHeading, "calculatorHeading"},
    {tkPagePairHeading, "pairHeading"},
    {tkPagePairIntro, "pairIntro"},
    {tkPagePairVoutLabel, "pairVout"},
    {tkPageSeriesLabel, "series"},
    {tkPageR1Label, "r1"},
    {tkPageR1RangeLabel, "r1Range"},
    {tkPageVrefLabel, "vref"},
    {tkPageVrefRangeLabel, "vrefRange"},
    {tkPageIadjLabel, "iadj"},
    {tkPageIadjRangeLabel, "iadjRange"},
    {tkPageToleranceLabel, "tolerance"},
    {tkPageMinCurrentLabel, "minCurrent"},
    {tkPageCountLabel, "count"},
    {tkPageRangeFromName, "from"},
    {tkPageRangeToName, "to"},
    {tkPageEngineeringHint, "engineeringHint"},
    {tkPageFindPairsButton, "findPairs"},
    {tkPagePairTableCaption, "pairCaption"},
    {tkPageNoPairs, "noPairs"},
    {tkVoutColumn, "column2"},
    {tkErrorColumn, "column3"},
    {tkErrorPercentColumn, "column4"},
    {tkWorstCaseColumn, "column6"},
    {tkPageNearestHeading, "nearestHeading"},
    {tkPageNearestValueLabel, "nearestValue"},
    {tkPageFindNearestButton, "findNearest"},
    {tkPageVersionLabel, "version"},
    {tkPageCopyTableButton, "copyTable"},
    {tkPageCopyCsvButton, "copyCsv"},
    {tkPageCopyLinkButton, "copyLink"},
    {tkPageCopied, "copied"},
    {tkPageCopyFailed, "copyFailed"},
    {tkPageRegulatorLabel, "regulator"},
    {tkPageCustomRegulator, "customRegulator"},
    {tkPagePresetRegulators, "presetRegulators"},
    {tkPageFileRegulators, "fileRegulators"},
    {tkPageRegulatorFileLabel, "regulatorFile"},
    {tkPageDividerRatioLabel, "dividerRatio"},
    {tkPagePointHeading, "pointHeading"},
    {tkPagePointIntro, "pointIntro"},
    {tkPagePointR1Label, "pointR1"},
    {tkPageR2Label, "pointR2"},
    {tkPageVinLabel, "vin"},
    {tkPageLoadLabel, "load"},
    {tkPageAmbientLabel, "ambient"},
    {tkPageThermalPathLegend, "thermalPath"},
    {tkPagePackageLabel, "package"},
    {tkPageNoPackage, "noPackage"},
    {tkPageThetaJALabel, "thetaJA"},
    {tkPageThetaJCLabel, "thetaJC"},
    {tkPageHeatsinkLabel, "heatsink"},
    {tkPageRippleLabel, "rippleHz"},
    {tkPageResistorRatingLabel, "resistorRating"},
    {tkPageCheckButton, "check"},
    {tkPageStatHeading, "statHeading"},
    {tkPageStatIntro, "statIntro"},
    {tkPageStatNeedsPair, "statNeedsPair"},
    {tkPageStatWindowLabel, "statWindow"},
    {tkPageStatResistorDistLabel, "statRDist"},
    {tkPageStatVrefDistLabel, "statVrefDist"},
    {tkPageStatTemperatureLabel, "statTemp"},
    {tkPageStatTcrLabel, "statTcr"},
    {tkPageStatVrefTcLabel, "statVrefTc"},
    {tkPageStatDriftLabel, "statDrift"},
    {tkPageStatSamplesLabel, "statSamples"},
    {tkPageStatSeedLabel, "statSeed"},
    {tkPageStatHint, "statHint"},
    {tkPageStatPlotName, "statPlot"},
    {tkPagePartsLabel, "parts"},
    {tkPageStockFileLabel, "stockFile"},
    {tkPagePreferFileLabel, "preferFile"},
    {tkPageMaxErrorLabel, "maxError"},
    {tkNewValuesColumn, "column7"},
    {tkPageStockClear, "stockClear"},
    {tkPageSingleLegsOnly, "singleLegsOnly"},
    {tkYieldSharesHeading, "statShares"},
};

// The models of the list file the user opened, and its name; none before.
std::vector<design::RegulatorModel> g_fromFile;
std::string g_fileName;

// The parts bins the user opened for the pair search, as a stock and as
// the values already on the board; none before.
std::optional<std::vector<DecimalValue>> g_stock;
std::optional<std::vector<DecimalValue>> g_prefer;

// The rows of the last pair answer, which the table's sort orders.
std::vector<design::PairRow> g_pairRows;

RegulatorList OpenList() {
    return {g_fromFile, g_fileName};
}

// Any failure the library did not foresee, as the page shows it: {"error": ...}.
std::string FailureJson(const std::exception& failure) {
    std::string json = "{\"error\":";
    AppendJsonString(json, failure.what());
    return json + "}";
}

// A list as the page sends it, each item ended by '\n' (no item holds one),
// so an empty item stays an item.
std::vector<std::string_view> SplitArguments(std::string_view joined) {
    std::vector<std::string_view> args;
    for (std::size_t end = joined.find('\n'); end != std::string_view::npos;
         end = joined.find('\n')) {
        args.push_back(joined.substr(0, end));
        joined.remove_prefix(end + 1);
    }
    return args;
}

// A panel's fields as the page sends them: the field's id, then its text,
// each ended by '\n'; an id the core has not is no field and is left out.
FieldTexts ReadFields(std::string_view joined) {
    const std::vector<std::string_view> items = SplitArguments(joined);
    FieldTexts fields{};
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (const std::optional<design::Field> field = FieldById(items[i])) {
            fields[static_cast<std::size_t>(*field)] = items[i + 1];
        }
    }
    return fields;
}

// The pair panel's choices that are no field of the core's, beside its
// fields (see ReadFields): "parts", the selector's, and "stock" and
// "prefer", the names of the parts bins the page has open, whose values the
// search takes when the module holds them.
PartsChoice ReadPartsChoice(std::string_view joined) {
    const std::vector<std::string_view> items = SplitArguments(joined);
    PartsChoice choice;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (items[i] == "parts") {
            choice.parts = items[i + 1];
        } else if (items[i] == "stock" && !items[i + 1].empty() && g_stock) {
            choice.stock = &*g_stock;
        } else if (items[i] == "prefer" && !items[i + 1].empty() && g_prefer) {
            choice.prefer = &*g_prefer;
        }
    }
    return choice;
}

// The statistics panel's fields as the page sends them, beside the pair's
// (see ReadFields): each id is the pair's or the statistics' own.
StatisticsTexts ReadStatisticsFields(std::string_view joined) {
    const std::vector<std::string_view> items = SplitArguments(joined);
    StatisticsTexts fields{};
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (const std::optional<design::StatisticsField> field = StatisticsFieldById(items[i])) {
            fields[static_cast<std::size_t>(*field)] = items[i + 1];
        }
    }
    return fields;
}

} // namespace

} // namespace ostrevo::web

using namespace ostrevo;
using namespace ostrevo::web;

extern "C" {

// The languages with a catalog, indexed by TLanguage: ["ru", "en", ...].
EMSCRIPTEN_KEEPALIVE const char* ostrevo_languages() {
    std::string json = "[";
    for (const TLanguageCatalog& language : Languages()) {
        json += json.size() > 1 ? "," : "";
        AppendJsonString(json, language.code);
    }
    json += "]";
    return Answer(std::move(json));
}

// The language for the browser's preferred languages (navigator.languages,
// each ended by '\n'): the first with a catalog, English when none has one.
EMSCRIPTEN_KEEPALIVE int ostrevo_preferred_language(const char* joinedTags) {
    const std::vector<std::string_view> tags = SplitArguments(joinedTags);
    return LanguageFromPreferredLanguages(tags);
}

// {"product": ..., "version": ..., "site": ..., "about": ..., "texts": {...}}
// in the language.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_texts(int languageIndex) {
    const auto language = static_cast<TLanguage>(languageIndex);
    std::string json = "{\"product\":";
    AppendJsonString(json, ProductTitle);
    json += ",\"version\":";
    AppendJsonString(json, identity::Version);
    json += ",\"site\":";
    AppendJsonString(json, identity::SiteUrl);
    json += ",\"about\":";
    AppendJsonString(json, AboutText(language));
    json += ",\"link\":";
    AppendJsonString(json, AboutLinkText(language));
    json += ",\"texts\":{";
    bool first = true;
    for (const auto& [key, name] : PageTexts) {
        json += first ? "" : ",";
        first = false;
        AppendJsonString(json, name);
        json += ':';
        AppendJsonString(json, Text(key, language));
    }
    // The pair table's columns named by symbols, the same in every language.
    json += R"json(,"column0":"R1","column1":"R2","column5":"I(R1)")json";
    json += "}}";
    return Answer(std::move(json));
}

// The key filter of the three fields for every UTF-16 code unit, with the
// separator the locale's point makes (ostrevo_input_separator), asked once:
// the page filters each keystroke at once, where waiting for the module's
// worker would let it through. {"code": delivered, ...} for the characters
// that pass or change; every other one is swallowed.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_key_filter(int localePoint) {
    const char16_t point[] = {static_cast<char16_t>(localePoint)};
    const char16_t decimalSeparator =
        static_cast<unsigned char>(InputDecimalSeparator(std::u16string_view(point, 1)));
    std::string json = "{";
    for (int ch = 0; ch <= 0xFFFF; ++ch) {
        const char16_t delivered = FilterNumberKey(static_cast<char16_t>(ch), decimalSeparator);
        if (delivered != u'\0') {
            json += json.size() > 1 ? ",\"" : "\"";
            json += std::to_string(ch) + "\":" + std::to_string(static_cast<int>(delivered));
        }
    }
    return Answer(json + '}');
}

// The separator the fields type and convert with, from the locale's point.
EMSCRIPTEN_KEEPALIVE int ostrevo_input_separator(int localePoint) {
    const char16_t point[] = {static_cast<char16_t>(localePoint)};
    return InputDecimalSeparator(std::u16string_view(point, 1));
}

// Which fields a mode computes (disabled) and reads: "[result, input, input]".
EMSCRIPTEN_KEEPALIVE const char* ostrevo_mode_layout(int mode) {
    const TModeLayout layout = ModeLayout(static_cast<TCalcType>(mode));
    return Answer("[" + std::to_string(layout.result) + "," + std::to_string(layout.inputs[0]) +
                  "," + std::to_string(layout.inputs[1]) + "]");
}

// The Calculate button: {"lines": [...]}, {"notice": {"kind", "caption",
// "text"}} or {"error": the general error box's text}; the lines and the
// notice in the language.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_calculate(int mode, const char* voltage, const char* r1,
                                                   const char* r2, int decimalSeparator,
                                                   int language) {
    std::string json;
    try {
        const TCalcButtonResult result =
            PressCalculate(CalcTypeFromIndex(mode), TFieldValues{voltage, r1, r2},
                           static_cast<char>(decimalSeparator), static_cast<TLanguage>(language));
        if (result.notice) {
            json = "{\"notice\":{\"kind\":" + std::to_string(result.notice->kind) + ",\"caption\":";
            AppendJsonString(json, result.notice->caption);
            json += ",\"text\":";
            AppendJsonString(json, result.notice->text);
            json += "}}";
        } else {
            json = "{\"lines\":[";
            for (std::size_t i = 0; i < result.lines.size(); ++i) {
                json += i == 0 ? "" : ",";
                AppendJsonString(json, result.lines[i]);
            }
            json += "]}";
        }
    } catch (const CalcError& error) {
        json = "{\"error\":";
        AppendJsonString(json, ErrorBoxText(error.what()));
        json += "}";
    }
    return Answer(std::move(json));
}

// The pair panel: its fields as typed, id and text (see ReadFields; the
// ranges as "MIN..MAX"; the parts and the open stock file as
// ReadPartsChoice reads them), answered in one run as design_json.h describes;
// fileAsked is the list file the address names, or "".
EMSCRIPTEN_KEEPALIVE const char* ostrevo_pair(const char* fields, const char* fileAsked,
                                              int decimalSeparator, int language) {
    try {
        return Answer(PairJson(ReadFields(fields), ReadPartsChoice(fields), OpenList(), fileAsked,
                               static_cast<char>(decimalSeparator),
                               static_cast<TLanguage>(language), g_pairRows));
    } catch (const std::exception& failure) {
        g_pairRows.clear();
        return Answer(FailureJson(failure));
    }
}

// The last pair answer's rows in the order of a column (0 to 6, as the
// cells), ascending or descending: [index, ...] into its "rows".
EMSCRIPTEN_KEEPALIVE const char* ostrevo_pair_order(int column, int descending) {
    return Answer(PairOrderJson(g_pairRows, column, descending != 0));
}

// The operating point panel: its fields and the pair panel's regulator
// fields, as for ostrevo_pair.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_check(const char* fields, int decimalSeparator,
                                               int language) {
    try {
        return Answer(OperatingPointJson(ReadFields(fields), OpenList(),
                                         static_cast<char>(decimalSeparator),
                                         static_cast<TLanguage>(language)));
    } catch (const std::exception& failure) {
        return Answer(FailureJson(failure));
    }
}

// The statistics panel: the pair panel's regulator fields and VOUT, the
// chosen row's R1 and R2, and the panel's own fields, id and text as for
// ostrevo_pair; answered as statistics_json.h describes.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_statistics(const char* fields, const char* fileAsked,
                                                    int decimalSeparator, int language) {
    try {
        return Answer(BoardStatisticsJson(
            ReadFields(fields), ReadStatisticsFields(fields), OpenList(), fileAsked,
            static_cast<char>(decimalSeparator), static_cast<TLanguage>(language)));
    } catch (const std::exception& failure) {
        return Answer(FailureJson(failure));
    }
}

// The regulator selector's choices and what each leaves in the empty fields.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_regulators(int decimalSeparator, int language) {
    return Answer(RegulatorsJson(OpenList(), static_cast<char>(decimalSeparator),
                                 static_cast<TLanguage>(language)));
}

// A list file the user opened, its text read in the browser; kept for the
// queries that follow when it is one, else where and why it is not.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_open_regulators(const char* text, const char* fileName,
                                                         int language) {
    return Answer(
        ReadListJson(text, fileName, g_fromFile, g_fileName, static_cast<TLanguage>(language)));
}

// A parts bin the user opened, its text read in the browser (never sent
// anywhere), as the stock (prefer 0) or as the values already on the board
// (prefer 1): its values kept for the pair searches that name it, as
// design_json.h's ReadPartsBinJson says; an empty name forgets it.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_open_parts_bin(int prefer, const char* text,
                                                        const char* fileName, int decimalSeparator,
                                                        int language) {
    auto& kept = prefer != 0 ? g_prefer : g_stock;
    try {
        return Answer(ReadPartsBinJson(text, fileName, kept, static_cast<char>(decimalSeparator),
                                       static_cast<TLanguage>(language)));
    } catch (const std::exception& failure) {
        kept.reset();
        return Answer(FailureJson(failure));
    }
}

// The nearest panel: the value and the series as typed.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_nearest(const char* value, const char* series,
                                                 int decimalSeparator, int language) {
    try {
        return Answer(NearestJson(value, series, static_cast<char>(decimalSeparator),
                                  static_cast<TLanguage>(language)));
    } catch (const std::exception& failure) {
        return Answer(FailureJson(failure));
    }
}

} // extern "C"
