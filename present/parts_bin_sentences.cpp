/*
 * Turns what the parts bin reader reports into sentences in the user's language. BinDiagnosticText
 * words one value that was left out, and PartsBinRefusalText words why a whole file gives nothing
 * to search with. Both pick a catalog text by the kind of fault and fill its named places.
 */
#include "present/parts_bin_sentences.h"

#include "present/quantity_format.h"
#include "present/quoted_text.h"
#include "present/sentences.h"
#include "series/pair_search.h"

namespace ostrevo::design {

namespace {

TTextKey KeyOf(BinValueFault fault) {
    switch (fault) {
    case BinValueFault::NotAResistance:
        return tkBinNotAResistance;
    case BinValueFault::NotPositive:
        return tkBinNotPositive;
    case BinValueFault::OutsideLimits:
        return tkBinOutsideLimits;
    case BinValueFault::FinerThanStep:
        return tkBinFinerThanStep;
    }
    // Only a value outside the enumeration gets here; it takes the most general wording.
    return tkBinNotAResistance;
}

} // namespace

std::string BinDiagnosticText(const BinDiagnostic& d, std::string_view fileName, TLanguage language,
                              char separator) {
    const auto ohms = [&](DecimalValue v) {
        return FormatEngineering(v, Unit::Ohm, language, separator);
    };
    // Every fault is given the same set of names. The smallest resistance is one step, so low and
    // step are both filled from ResistanceLimits.step.
    return ExpandText(Text(KeyOf(d.fault), language), {{"file", fileName},
                                                       {"line", std::to_string(d.line)},
                                                       {"column", std::to_string(d.column)},
                                                       {"text", QuotedText(d.text)},
                                                       {"low", ohms(ResistanceLimits.step)},
                                                       {"high", ohms(ResistanceLimits.max)},
                                                       {"step", ohms(ResistanceLimits.step)}});
}

std::string PartsBinRefusalText(const PartsBinRefusal& refusal, std::string_view fileName,
                                TLanguage language) {
    switch (refusal.kind) {
    case PartsBinRefusalKind::NoValue:
        // Leaves the switch for the return at the end, which also covers a kind outside the
        // enumeration.
        break;
    case PartsBinRefusalKind::NoHeader:
        return ExpandText(Text(tkBinNoHeader, language), {{"file", fileName}});
    // Only this kind reads refusal.where.
    case PartsBinRefusalKind::NotASchematic:
        return ListFileErrorText(refusal.where, fileName, language);
    }
    return ExpandText(Text(tkBinNoValue, language), {{"file", fileName}});
}

} // namespace ostrevo::design
