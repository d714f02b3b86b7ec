#include "present/json_writer.h"

namespace ostrevo::design {

void AppendJsonString(std::string& json, std::string_view text) {
    // Every control character in the same six-character form, \n and \t
    // included: the command line's json has always written them so.
    constexpr std::string_view Hex = "0123456789abcdef";
    json += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            json += '\\';
            json += ch;
        } else if (byte < 0x20U) {
            json += "\\u00";
            json += Hex[byte >> 4U];
            json += Hex[byte & 0xFU];
        } else {
            json += ch;
        }
    }
    json += '"';
}

std::string JsonString(std::string_view text) {
    std::string json;
    json.reserve(text.size() + 2);
    AppendJsonString(json, text);
    return json;
}

void AppendJsonKey(std::string& json, std::string_view name) {
    if (!json.empty() && json.back() != '{') {
        json += ',';
    }
    AppendJsonString(json, name);
    json += ':';
}

} // namespace ostrevo::design
