#pragma once

#include <string>
#include <string_view>

namespace ostrevo::design {

// Quotes what a user typed for a message: 'text', shortened when it is very
// long so that a runaway argument cannot flood the screen, and with bytes
// that are not printable UTF-8 written as \xNN, so that a message cannot
// move a terminal's cursor, ring its bell or break its UTF-8.
std::string QuotedText(std::string_view text);

} // namespace ostrevo::design
