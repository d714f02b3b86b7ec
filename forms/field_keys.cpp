/*
 * Decides, key by key, what a typed character becomes in a field: itself, the decimal separator,
 * or u'\0' for nothing. Both public functions map their field to a KeyRule and then run the one
 * shared Filter, so fields with the same rule behave alike. Filter's tests run in a fixed order,
 * each returning early, and what remains goes to FilterNumberKey. No state is kept: a key is
 * judged without regard to the text already typed.
 */
#include "forms/field_keys.h"

#include "calc/key_filter.h"

#include <string_view>

namespace ostrevo::design {

namespace {

// Window is SignedRange plus '%' and the space; the other number rules differ in whether '-'
// passes and '.' stays as typed.
enum class KeyRule { Any, Count, Number, SignedNumber, Range, SignedRange, Window };

KeyRule RuleOf(Field field) {
    switch (field) {
    case Field::Regulator:
    case Field::Series:
    case Field::Package:
        return KeyRule::Any;
    case Field::Count:
    case Field::DividerRatio:
        return KeyRule::Count;
    case Field::Vout:
    case Field::Vref:
    case Field::Ambient:
        return KeyRule::SignedNumber;
    case Field::VrefRange:
    case Field::Vin:
        return KeyRule::SignedRange;
    case Field::R1Range:
    case Field::IadjRange:
    case Field::Load:
        return KeyRule::Range;
    case Field::Value:
    case Field::R1:
    case Field::R2:
    case Field::Iadj:
    case Field::Tolerance:
    case Field::MinCurrent:
    case Field::ThetaJA:
    case Field::ThetaJC:
    case Field::Heatsink:
    case Field::RippleHz:
    case Field::ResistorRating:
    case Field::MaxError:
        // Listed one by one, with no default, so that a compiler's switch warning can point out a
        // new field without a rule.
        break;
    }
    return KeyRule::Number;
}

bool IsControl(char16_t ch) {
    return ch < u' ' || ch == u'\x7f';
}

// The letters ParseEngineeringNumber reads as a prefix or the ohm's point.
bool IsEngineeringLetter(char16_t ch) {
    constexpr std::u16string_view Letters = u"pnuµmkKMGRr";
    return Letters.find(ch) != std::u16string_view::npos;
}

KeyRule RuleOf(StatisticsField field) {
    switch (field) {
    case StatisticsField::ResistorDistribution:
    case StatisticsField::VrefDistribution:
        return KeyRule::Any;
    case StatisticsField::Window:
        return KeyRule::Window;
    case StatisticsField::Temperature:
        return KeyRule::SignedRange;
    case StatisticsField::Samples:
    case StatisticsField::Seed:
        return KeyRule::Count;
    case StatisticsField::Tcr:
    case StatisticsField::VrefTc:
    case StatisticsField::Drift:
        break;
    }
    return KeyRule::Number;
}

char16_t Filter(KeyRule rule, char16_t ch, char16_t decimalSeparator) {
    // Control characters leave before the digit test, so backspace and Enter work in a Count field
    // too.
    if (rule == KeyRule::Any || IsControl(ch)) {
        return ch;
    }
    if (rule == KeyRule::Count) {
        return ch >= u'0' && ch <= u'9' ? ch : u'\0';
    }
    if (rule == KeyRule::Window && (ch == u'%' || ch == u' ')) {
        return ch;
    }
    const bool range =
        rule == KeyRule::Range || rule == KeyRule::SignedRange || rule == KeyRule::Window;
    // This must precede FilterNumberKey, which types the separator for '.': with ',' set, "1..2"
    // would become "1,,2".
    if (range && ch == u'.') {
        return ch;
    }
    if (ch == u'-') {
        return rule == KeyRule::SignedNumber || rule == KeyRule::SignedRange ||
                       rule == KeyRule::Window
                   ? ch
                   : u'\0';
    }
    if (IsEngineeringLetter(ch)) {
        return ch;
    }
    return FilterNumberKey(ch, decimalSeparator);
}

} // namespace

char16_t FilterFieldKey(Field field, char16_t ch, char16_t decimalSeparator) {
    return Filter(RuleOf(field), ch, decimalSeparator);
}

char16_t FilterStatisticsKey(StatisticsField field, char16_t ch, char16_t decimalSeparator) {
    return Filter(RuleOf(field), ch, decimalSeparator);
}

} // namespace ostrevo::design
