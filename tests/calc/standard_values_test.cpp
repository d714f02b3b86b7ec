#include "calc/errors.h"
#include "calc/standard_values.h"
#include "series/preferred_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostrevo {
namespace {

// The window's table against the series library's, which is checked against
// the published series on its own: a typo in either shows here. Entries 1..48
// are E24 over the decades 1..10 and 10..100; the 49th is the next decade's
// first. Division by ten is exact to the nearest double, as the literals are.
TEST(E24Values, MatchesTheSeriesLibrarysE24InEachDecade) {
    const auto significands = SeriesSignificands(ESeries::E24); // 10..91
    ASSERT_EQ(significands.size(), 24U);
    ASSERT_EQ(E24Values.size(), 2 * significands.size() + 1);
    for (std::size_t i = 0; i < E24Values.size(); ++i) {
        SCOPED_TRACE(i);
        const std::size_t decade = i / significands.size();
        const double significand = significands[i % significands.size()];
        const double expected = decade == 0   ? significand / 10
                                : decade == 1 ? significand
                                              : significand * 10;
        EXPECT_EQ(E24Values[i], expected);
    }
}

struct Nearest {
    double value;
    const char* text; // FormatStandardValue with ','
};

TEST(NearestStandardValue, ChoosesTheNearestEntryScaledByDecades) {
    const Nearest cases[] = {
        {720, "750"}, // 72 is 3 from 75, 4 from 68
        {240, "240"},       {12345, "12000"},
        {470000, "470000"}, {1050, "1000"},
        {105, "100"},  // 10.5: a tie, the lower entry stays
        {3.45, "3,6"}, // the double 3.45 is no tie
        {9.6, "10"},        {9.5e18, "9100000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatStandardValue(NearestStandardValue(c.value), ','), c.text);
    }
}

// The table used to end at 91, offering 910 for 990.
TEST(NearestStandardValue, TopOfADecadeReachesTheNextPowerOfTen) {
    const Nearest cases[] = {
        {990, "1000"}, {99, "100"},  {99.99, "100"}, {9900000, "10000000"},
        {95.4, "91"},  {95.5, "91"}, // the exact tie stays with the lower entry
        {95.6, "100"}, {954, "910"}, {956, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatStandardValue(NearestStandardValue(c.value), ','), c.text);
    }
}

// Truncation used to print 4 for the 4.7 chosen for 4.6.
TEST(NearestStandardValue, KeepsTheDecimalBelowTenOhms) {
    const Nearest cases[] = {
        {4.6, "4,7"}, {1.1, "1,1"}, {2.7, "2,7"},
        {9.1, "9,1"}, {4.5, "4,3"}, // as far from the double 4.3 as from 4.7: the lower stays
        {2.0, "2"},   {1.0, "1"},   {1.06, "1,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatStandardValue(NearestStandardValue(c.value), ','), c.text);
    }
    EXPECT_EQ(NearestStandardValue(4.6), (TStandardValue{4, 7}));
    EXPECT_EQ(FormatStandardValue({4, 7}, '.'), "4.7");
}

TEST(NearestStandardValue, SmallZeroAndNegativeValuesGiveOne) {
    const Nearest cases[] = {
        {1.04, "1"},
        {0.5, "1"},
        {0, "1"},
        {-0.0, "1"},
        {-32, "1"},
        {-1e6, "1"},
        {-9999998.5, "1"},
        {-9999999, "-9999999"}, // farther than 10,000,000 from every entry: kept
        {-12345678.9, "-12345678"},
        {-0x1p63, "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatStandardValue(NearestStandardValue(c.value), ','), c.text);
    }
}

TEST(NearestStandardValue, ResultOutsideInt64IsAnInvalidOperation) {
    const double cases[] = {9.6e18,
                            1e19,
                            1e300,
                            -1e19,
                            -0x1p64,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double value : cases) {
        SCOPED_TRACE(value);
        try {
            NearestStandardValue(value);
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
        }
    }
}

} // namespace
} // namespace ostrevo
