#pragma once

#include <string>
#include <string_view>

namespace ostrevo::design {

// The one place JSON text is escaped: the command line's json and the page's
// module both write their few flat objects by hand, through these.

// text as a JSON string, quotes included: '"' and '\\' escaped, every
// control character below 0x20 as \u00XX; UTF-8 passes through unchanged.
void AppendJsonString(std::string& json, std::string_view text);
std::string JsonString(std::string_view text);

// "name": as the start of an object's member, after a comma unless the
// object has just begun: the compact form the page's module writes.
void AppendJsonKey(std::string& json, std::string_view name);

} // namespace ostrevo::design
