#pragma once

#include <string>
#include <string_view>

namespace ostrevo::web {

// What the page's module answers is JSON built by hand: the module carries
// no JSON library, and its answers are a few flat objects and lists.

// text as a JSON string, quotes included; UTF-8 passes through unchanged,
// control characters are escaped.
void AppendJsonString(std::string& json, std::string_view text);

// "name": as the start of an object's member, after a comma unless the
// object has just begun.
void AppendJsonKey(std::string& json, std::string_view name);

} // namespace ostrevo::web
