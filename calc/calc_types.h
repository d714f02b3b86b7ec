#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrevo {

// The calculation mode; its value is the mode selector's item index. While
// no item is chosen there is no mode: std::optional<TCalcType> says so.
enum TCalcType : int {
    ctOutputVoltage = 0, // Vout from R1 and R2
    ctR1Res = 1,         // R1 from Vout and R2
    ctR2Res = 2,         // R2 from Vout and R1
};

enum TNoticeKind : int {
    nkError = 1,
    nkQuestion = 2,
    nkWarning = 3,
    nkInformation = 4,
};

// A message for the user chosen by the calculation; text is UTF-8 and "\r"
// inside it is a line break.
struct TNotice {
    TNoticeKind kind = nkInformation;
    std::string text;

    friend bool operator==(const TNotice&, const TNotice&) = default;
};

// Either result lines (UTF-8) or one notice; with no mode selected, neither.
struct TCalcOutcome {
    std::vector<std::string> lines;
    std::optional<TNotice> notice;

    friend bool operator==(const TCalcOutcome&, const TCalcOutcome&) = default;
};

} // namespace ostrevo
