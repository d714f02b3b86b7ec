// The page's way into the core: a few C functions that take and give UTF-8
// text, JSON where there is structure. The page decides nothing about numbers:
// the three modes go through the window's form logic, `pair` and `nearest`
// through ostrevo-calc's own command line, so every face prints the same.
#include "calc/errors.h"
#include "calc/form_model.h"
#include "calc/key_filter.h"
#include "calc/language.h"
#include "calc/texts.h"
#include "cli/command_line.h"
#include "cli/exit_codes.h"
#include "cli/usage.h"

#include "ostrevo/identity.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrevo::web {

namespace {

// The answer of the last call, alive until the next one.
std::string g_answer;

const char* Answer(std::string text) {
    g_answer = std::move(text);
    return g_answer.c_str();
}

void AppendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char HexDigits[] = "0123456789abcdef";
                json += "\\u00";
                json += HexDigits[(c >> 4) & 0xF];
                json += HexDigits[c & 0xF];
            } else {
                json += c;
            }
        }
    }
    json += '"';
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
    {tkBelowRow, "below"},
    {tkAboveRow, "above"},
    {tkNearerRow, "nearer"},
    {tkPageVersionLabel, "version"},
};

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

// The key filter of the three fields: the character to insert, 0 to swallow.
EMSCRIPTEN_KEEPALIVE int ostrevo_filter_key(int ch, int decimalSeparator) {
    return FilterNumberKey(static_cast<char16_t>(ch), static_cast<char16_t>(decimalSeparator));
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

// ostrevo-calc with these arguments (each ended by '\n') and this default
// separator and language, as its main() runs it:
// {"status": exit status, "out": standard output, "err": standard error}.
EMSCRIPTEN_KEEPALIVE const char* ostrevo_run(const char* joinedArguments, int decimalSeparator,
                                             int language) {
    const std::vector<std::string_view> args = SplitArguments(joinedArguments);
    std::ostringstream out;
    std::ostringstream err;
    int status = cli::ExitSoftware;
    try {
        status = cli::RunCommandLine(args, static_cast<char>(decimalSeparator),
                                     static_cast<TLanguage>(language), out, err);
    } catch (const std::exception& error) {
        err << cli::ProgramName << ": " << error.what() << '\n';
    }
    std::string json = "{\"status\":" + std::to_string(status) + ",\"out\":";
    AppendJsonString(json, out.str());
    json += ",\"err\":";
    AppendJsonString(json, err.str());
    json += "}";
    return Answer(std::move(json));
}

} // extern "C"
