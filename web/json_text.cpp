/*
 * Appends JSON pieces to the caller's string and keeps no state of its own: the last character
 * already written tells whether a comma is due.
 */
#include "web/json_text.h"

namespace ostrevo::web {

void AppendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char HexDigits[] = "0123456789abcdef";
                json += "\\u00";
                json += HexDigits[(c >> 4) & 0xF];
                json += HexDigits[c & 0xF];
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

void AppendJsonKey(std::string& json, std::string_view name) {
    if (!json.empty() && json.back() != '{') {
        json += ',';
    }
    AppendJsonString(json, name);
    json += ':';
}

} // namespace ostrevo::web
