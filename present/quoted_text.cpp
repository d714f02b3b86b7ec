#include "present/quoted_text.h"

namespace ostrevo::design {

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at
// the start of text, or 0: a control character (C0, DEL, C1), a stray or
// overlong byte, a surrogate or a cut sequence.
std::size_t PrintableLength(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80U) {
        return lead >= 0x20U && lead != 0x7FU ? 1 : 0;
    }
    std::size_t length = 0;
    unsigned char low = 0x80U; // the range of the second byte
    unsigned char high = 0xBFU;
    if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
        // U+0080..U+009F are the C1 controls.
        low = lead == 0xC2U ? 0xA0U : low;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
        low = lead == 0xE0U ? 0xA0U : low;
        high = lead == 0xEDU ? 0x9FU : high;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
        low = lead == 0xF0U ? 0x90U : low;
        high = lead == 0xF4U ? 0x8FU : high;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U) {
            return 0;
        }
    }
    return length;
}

// Printable characters as they are, every other byte as \xNN, so that a
// message cannot move the cursor, ring the bell or break the terminal's
// UTF-8.
std::string Escaped(std::string_view text) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string escaped;
    while (!text.empty()) {
        std::size_t length = PrintableLength(text);
        if (length > 0) {
            escaped += text.substr(0, length);
        } else {
            const auto byte = static_cast<unsigned char>(text.front());
            escaped += "\\x";
            escaped += Hex[byte >> 4U];
            escaped += Hex[byte & 0x0FU];
            length = 1;
        }
        text.remove_prefix(length);
    }
    return escaped;
}

} // namespace

std::string QuotedText(std::string_view arg) {
    constexpr std::size_t MaxShown = 60;
    std::string text = "'";
    if (arg.size() <= MaxShown) {
        text += Escaped(arg);
    } else {
        // Cut at a character boundary: UTF-8 continuation bytes are 10xxxxxx.
        std::size_t cut = MaxShown;
        while (cut > 0 && (static_cast<unsigned char>(arg[cut]) & 0xC0U) == 0x80U) {
            --cut;
        }
        text += Escaped(arg.substr(0, cut));
        text += "...";
    }
    text += '\'';
    return text;
}

} // namespace ostrevo::design
