#pragma once

#include "calc/texts.h"
#include "design/operating_point.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// The operating point as every face shows it: a heading, a table of the
// checks with the typical figure beside the worst, and the notes under it
// (the deciding corners, limits met exactly, what would do, what each check
// leaves out). The command line aligns it, a window or the page lays it out.

enum class CheckRow {
    Dissipation,
    Junction,
    Headroom,
    MinimumLoad, // or the divider-current rule, for parts without a minimum load
    R1Power,
    R2Power,
    Capacitor,
};

struct VerdictLine {
    CheckRow row = CheckRow::Dissipation;
    std::string name;
    std::string typical;
    std::string worst;
    std::string limit; // "-" where the model states none, empty where the row has none
    // NotChecked where the row gives no verdict of its own (the dissipation,
    // which the junction's decides; R2's power, which shares R1's).
    Verdict verdict = Verdict::NotChecked;
    std::string verdictWord; // empty with NotChecked
};

struct VerdictTable {
    std::string heading;
    std::array<std::string, 5> headings; // check, typical, worst, limit, verdict
    std::vector<VerdictLine> lines;
    std::vector<std::string> notes;
    Verdict overall = Verdict::NotChecked;
};

// How a note names what the user should give: the command line's options
// ("--package") or the windows' and the page's fields ("a package").
enum class InputNames { Options, Fields };

VerdictTable OperatingPointTable(const OperatingPointQuery& query, const OperatingPoint& point,
                                 TLanguage language, char separator, InputNames names);

// "ok", "warning", "fails" in the language; the machine-readable key
// ("ok", "warning", "fails", "not_checked") for csv and json.
std::string_view VerdictWord(Verdict verdict, TLanguage language);
std::string_view VerdictKey(Verdict verdict);

// Why the operating point's thermal options cannot be checked, in the
// language: a package the model has not, no model to take a package from,
// or more than one thermal path; none when they can. The pair's own fields
// are not looked at.
std::optional<std::string> OperatingPointRefusal(const OperatingPointQuery& query,
                                                 TLanguage language);

} // namespace ostrevo::design
