#pragma once

#include "calc/texts.h"
#include "design/board_statistics.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrevo::design {

// The lines above the figures: the pair, the window and the draw; the
// spreads each part is drawn from. regulatorName heads them when the query
// names a model.
std::vector<std::string> StatisticsHeadings(const BoardQuery& query, const BoardStatistics& s,
                                            std::string_view regulatorName, TLanguage language,
                                            char separator);

// The figures as label and value, in the order a reader takes them: the
// nominal and its error, the worst case, root-sum-squares, the boards'
// statistics and the yield; then a heading and each part's share of the
// variance, largest first.
std::vector<std::pair<std::string, std::string>> StatisticsRows(const BoardStatistics& s,
                                                                TLanguage language, char separator);

// "4.7042 .. 5.3234 V": a range of outputs as the figures give it.
std::string VoltSpan(double low, double high, TLanguage language, char separator);

// The yield with its 95 % interval, "99.190 % (95 %: 99.172 .. 99.207 %)",
// and the boards out of the window, "8100 ppm".
std::string YieldText(const BoardStatistics& s, char separator);
std::string PpmText(const BoardStatistics& s, char separator);
// A part's share of the variance, "90.7 %".
std::string ShareText(const TermShare& share, char separator);

// The yield and Cpk as the pair table's extra cells: "99.203", "0.661"
// ("—" when σ is 0).
std::string YieldCell(const BoardStatistics& s, char separator);
std::string CpkCell(const BoardStatistics& s, char separator);

// A part's name in the language: "R1", "Vref", "Pin current".
std::string TermName(VarianceTerm term, TLanguage language);

} // namespace ostrevo::design
