/*
 * Asks Windows for the preferred language list, splits it into ASCII tags and lets
 * LanguageFromPreferredLanguages choose; a failed query gives English.
 */
#include "winsys/user_language.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::winsys {

TLanguage UserLanguage() {
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return lgEnglish;
    }
    std::wstring buffer(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
        return lgEnglish;
    }
    // A list of NUL-terminated names ending in an empty one; language tags
    // are ASCII.
    std::vector<std::string> names;
    // For "de-DE\0en-US\0\0", at goes 0, 6, 12 and stops there on the empty name.
    for (std::size_t at = 0; at < buffer.size() && buffer[at] != L'\0';) {
        const std::size_t end = buffer.find(L'\0', at);
        std::string name;
        for (std::size_t i = at; i < end; ++i) {
            name += buffer[i] < 0x80 ? char(buffer[i]) : '?';
        }
        names.push_back(std::move(name));
        at = end + 1;
    }
    // The views point into names, which must stay unchanged until the call returns.
    const std::vector<std::string_view> tags(names.begin(), names.end());
    return LanguageFromPreferredLanguages(tags);
}

} // namespace ostrevo::winsys
