/*
 * Turns a refused statistics field into one finished sentence. StatisticsRefusalText prepares the
 * quoted text and both bounds up front, picks a template by the refusal's kind and fills it in two
 * passes, the field's name before the values. The example and the list of choices come from two
 * small lookups keyed by the field. PlainNumber formats the bounds here and also serves the
 * headings in present/statistics_table.cpp.
 */
#include "present/statistics_sentences.h"

#include "present/quantity_format.h"
#include "present/quoted_text.h"

namespace ostrevo::design {

namespace {

// An example each range field takes, as typed.
std::string_view RangeExample(StatisticsField field) {
    return field == StatisticsField::Window ? "4.75..5.25" : "-40..85";
}

// Only the resistors are offered the binned shape; any other field passed in gets the two shapes
// without it.
std::string_view Choices(StatisticsField field) {
    return field == StatisticsField::ResistorDistribution ? "uniform, normal:K, binned:P"
                                                          : "uniform, normal:K";
}

} // namespace

std::string PlainNumber(double value, char separator) {
    std::string text = FormatPlain(value);
    for (char& ch : text) {
        // Only the point is swapped: with ',' as separator 0.5 becomes "0,5", while -40 passes
        // through unchanged.
        ch = ch == '.' ? separator : ch;
    }
    return text;
}

std::string StatisticsRefusalText(const StatisticsRefusal& refusal, std::string_view fieldName,
                                  TLanguage language, char separator) {
    using K = StatisticsRefusalKind;
    const std::string text = QuotedText(refusal.text);
    const std::string low = PlainNumber(refusal.low, separator);
    const std::string high = PlainNumber(refusal.high, separator);
    const auto say =
        [&](TTextKey key,
            std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
            // The field first and the text typed last, so that neither fills a
            // placeholder inside the other.
            return ExpandText(ExpandText(Text(key, language), {{"field", fieldName}}), values);
        };
    switch (refusal.kind) {
    case K::NotADistribution:
        return say(tkStatDistributionRefusal,
                   {{"choices", Choices(refusal.field)}, {"text", text}});
    case K::NotANumber:
        return say(tkStatNumberRefusal, {{"text", text}});
    case K::OutsideLimits:
        return say(tkStatOutsideRefusal, {{"low", low}, {"high", high}, {"text", text}});
    case K::NotARange:
        return say(tkStatRangeRefusal, {{"example", RangeExample(refusal.field)}, {"text", text}});
    case K::RangeReversed:
        return say(tkStatReversedRefusal, {{"text", text}});
    case K::WindowEmpty:
        return say(tkStatWindowEmptyRefusal, {{"text", text}});
    case K::NotACount:
        // The values are views, and the strings made here live until the end of the whole return
        // expression, long enough for say to copy them into its result.
        return say(tkStatCountRefusal, {{"low", std::to_string(refusal.countLow)},
                                        {"high", std::to_string(refusal.countHigh)},
                                        {"text", text}});
    // This kind carries the hole in low and the tolerance in high, so the bounds formatted above
    // are reused under other placeholders.
    case K::BinnedWiderThanBand:
        return say(tkStatBinnedRefusal, {{"hole", low}, {"tolerance", high}});
    case K::WindowMissesWanted: {
        const auto volts = [&](double v) {
            return FormatDecimals(v, 4, separator) + " " +
                   std::string(UnitSymbol(Unit::Volt, language));
        };
        return say(tkStatWindowMissesRefusal, {{"low", volts(refusal.low)},
                                               {"high", volts(refusal.high)},
                                               {"vout", volts(refusal.value)}});
    }
    }
    // Reached only by a kind with no case above, which would show as an empty sentence.
    return {};
}

} // namespace ostrevo::design
