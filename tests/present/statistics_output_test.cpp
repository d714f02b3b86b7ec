/*
 * Checks how one set of board statistics is presented: as table rows, as csv and json, and as
 * refusal sentences. Figures supplies fixed numbers to the table and plain tests, so no simulation
 * runs and a failure points at the formatting. Tests that need a figure to be absent reset it on
 * their own copy. The refusal test builds its StatisticsRefusal by hand and needs no figures.
 */
#include "design/regulator_model.h"
#include "present/statistics_plain.h"
#include "present/statistics_sentences.h"
#include "present/statistics_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ostrevo::design;
using ostrevo::lgEnglish;
using ostrevo::lgRussian;

// Figures set by hand, so that each cell's rounding can be read off.
BoardStatistics Figures() {
    BoardStatistics s;
    s.nominal = 5.0097083;
    s.nominalError = 0.0097083;
    s.worstLow = 4.7042079;
    s.worstHigh = 5.3233724;
    s.rssCentre = 5.0097;
    s.rssSigma = 0.12064;
    s.mean = 5.00991;
    s.sigma = 0.120722;
    s.quantileLow = 4.74981;
    s.quantileHigh = 5.27372;
    s.yield = 0.9919;
    s.yieldLow = 0.99172;
    s.yieldHigh = 0.992071;
    // Agrees with the yield above: (1 - 0.9919) × 1,000,000 = 8100.
    s.ppmOut = 8100;
    s.cpk = 0.6631;
    s.samples = 1000;
    s.seed = 7;
    // Just three terms are listed, one of them zero, to show what the outputs do with a zero term
    // and with those left out.
    s.shares = {{VarianceTerm::Vref, 0.0132, 0.907},
                {VarianceTerm::PinCurrent, 0.0004, 0.029},
                {VarianceTerm::Drift, 0, 0}};
    return s;
}

TEST(StatisticsTable, RowsInOrderWithTheirRoundingInBothLanguages) {
    const auto en = StatisticsRows(Figures(), lgEnglish, '.');
    // The three shares take the last rows, 12 to 14, so adding a term or a figure shifts the
    // indices used below. Drift keeps its row although its share is zero.
    ASSERT_EQ(en.size(), 15u);
    EXPECT_EQ(en[0], (std::pair<std::string, std::string>{"Nominal", "5.0097 V"}));
    EXPECT_EQ(en[1].second, "+9.708 mV");
    EXPECT_EQ(en[2].second, "4.7042 .. 5.3234 V");
    // The band is the centre ± 3σ: 3 × 0.12064 = 0.36192, so 5.0097 gives 4.6478 and 5.3716.
    EXPECT_EQ(en[3].second, "4.6478 .. 5.3716 V (σ 120.64 mV)");
    EXPECT_EQ(en[5].second, "120.72 mV");
    EXPECT_EQ(en[8], (std::pair<std::string, std::string>{"Yield",
                                                          "99.190 % (95 %: 99.172 .. 99.207 %)"}));
    EXPECT_EQ(en[9].second, "8100 ppm");
    EXPECT_EQ(en[10], (std::pair<std::string, std::string>{"Cpk", "0.663"}));
    EXPECT_EQ(en[13], (std::pair<std::string, std::string>{"  Pin current", "2.9 %"}));
    EXPECT_EQ(en[14].first, "  Drift");

    const auto ru = StatisticsRows(Figures(), lgRussian, ',');
    EXPECT_EQ(ru[0], (std::pair<std::string, std::string>{"Номинал", "5,0097 В"}));
    EXPECT_EQ(ru[8].second, "99,190 % (95 %: 99,172 .. 99,207 %)");
    EXPECT_EQ(ru[13].first, "  Ток вывода");

    // Two figures are cleared but the table loses one row: a missing Cpk is shown as a dash, while
    // the nominal error has no row without a value.
    BoardStatistics flat = Figures();
    flat.cpk.reset();
    flat.nominalError.reset();
    EXPECT_EQ(CpkCell(flat, '.'), "—");
    EXPECT_EQ(StatisticsRows(flat, lgEnglish, '.').size(), 14u);
}

TEST(StatisticsPlain, CsvAndJsonCarryEveryFigureInSiUnits) {
    BoardQuery q;
    q.r1 = {240, 0};
    q.r2 = {715, 0};
    q.windowLow = 4.75;
    q.windowHigh = 5.25;
    BoardStatistics s = Figures();
    // Without a Cpk the csv cell stays empty, which keeps the later columns in place, and json
    // writes null.
    s.cpk.reset();
    const std::string csv = StatisticsCsv(q, s);
    // Unlike the table, the figures keep their full digits. Terms missing from the shares, such as
    // r1 and temperature, are written as 0, so the header does not depend on which terms are
    // present.
    EXPECT_EQ(
        csv, "r1,r2,window_low,window_high,samples,seed,nominal,nominal_error,worst_low,worst_high,"
             "rss_centre,rss_sigma,mean,sigma,quantile_0_135,quantile_99_865,yield,yield_low,"
             "yield_high,ppm_out,cpk,share_r1,share_r2,share_vref,share_pin_current,"
             "share_temperature,share_drift\n"
             "240,715,4.75,5.25,1000,7,5.0097083,0.0097083,4.7042079,5.3233724,5.0097,0.12064,"
             "5.00991,0.120722,4.74981,5.27372,0.9919,0.99172,0.992071,8100,,0,0,0.907,0.029,0,"
             "0\n");
    const std::string json = StatisticsJson(q, s);
    EXPECT_NE(json.find("\"cpk\": null"), std::string::npos);
    EXPECT_NE(json.find("\"shares\": [{\"term\": \"vref\", \"share\": 0.907, \"variance\": "
                        "0.0132}, {\"term\": \"pin_current\""),
              std::string::npos);
}

TEST(StatisticsSentences, EachRefusalNamesTheFieldInBothLanguages) {
    StatisticsRefusal r;
    r.field = StatisticsField::Window;
    r.kind = StatisticsRefusalKind::WindowMissesWanted;
    r.low = 4.75;
    r.high = 5.25;
    // 5.3 V lies above the window's upper end of 5.25 V.
    r.value = 5.3;
    EXPECT_EQ(StatisticsRefusalText(r, "--spec", lgEnglish, '.'),
              "--spec: the window 4.7500 V .. 5.2500 V does not hold the wanted Vout 5.3000 V");
    EXPECT_EQ(StatisticsRefusalText(r, "--spec", lgRussian, ','),
              "--spec: окно 4,7500 В .. 5,2500 В не содержит желаемого Vout 5,3000 В");
    // Clears the window's numbers before the object is reused for a temperature refusal, which
    // quotes the typed text instead.
    r = {};
    r.field = StatisticsField::Temperature;
    r.kind = StatisticsRefusalKind::RangeReversed;
    r.text = "85..-40";
    EXPECT_EQ(StatisticsRefusalText(r, "--temp", lgEnglish, '.'),
              "--temp: the range '85..-40' is upside down, LO above HI");
    // The field stays Temperature from the case above; only the kind and the text change.
    r.kind = StatisticsRefusalKind::NotARange;
    r.text = "hot";
    EXPECT_EQ(StatisticsRefusalText(r, "--temp", lgRussian, '.'),
              "--temp: ожидается диапазон НИЗ..ВЕРХ (например, -40..85), получено 'hot'");
}

} // namespace
