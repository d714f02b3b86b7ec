/*
 * Chooses the window face by testing glyphs instead of trusting names. The signs beyond ASCII are
 * gathered from the texts of every language, and each candidate face is tried in order on the
 * screen's device context until one has them all. If none does, the first candidate is returned
 * anyway.
 */
#include "win/form_face.h"

#include "calc/texts.h"
#include "win/layout.h"
#include "win/text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <vector>

namespace ostrevo::win {

namespace {

// Verdana first; then the faces of Windows and of the Linux systems Wine
// runs on that have Greek and Cyrillic beside Latin.
constexpr std::array Faces{L"Verdana",     L"Segoe UI",        L"Tahoma",
                           L"DejaVu Sans", L"Liberation Sans", L"Arial"};

// Every character beyond ASCII in every language's texts, once each.
std::wstring TextSigns() {
    std::wstring signs;
    for (const TLanguageCatalog& language : Languages()) {
        for (const std::string_view text : language.texts) {
            if (std::none_of(text.begin(), text.end(), [](char ch) { return ch & 0x80; })) {
                continue;
            }
            for (const wchar_t ch : Utf16(text)) {
                if (ch > 0x7F) {
                    signs += ch;
                }
            }
        }
    }
    std::sort(signs.begin(), signs.end());
    signs.erase(std::unique(signs.begin(), signs.end()), signs.end());
    return signs;
}

// CreateFontIndirectW substitutes another face for one not installed, so this tests what the
// system would really draw under the name.
bool HasGlyphs(HDC dc, const wchar_t* face, const std::wstring& signs) {
    const UniqueFont font = PixelFont(face, 13, DesignDpi);
    const HGDIOBJ previous = SelectObject(dc, font.get());
    std::vector<WORD> glyphs(signs.size());
    const DWORD found = GetGlyphIndicesW(dc, signs.c_str(), int(signs.size()), glyphs.data(),
                                         GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    // A failed call returns GDI_ERROR, which the count comparison rejects; 0xFFFF marks a sign
    // without a glyph.
    return found == signs.size() &&
           std::find(glyphs.begin(), glyphs.end(), WORD(0xFFFF)) == glyphs.end();
}

} // namespace

std::wstring FormFace() {
    const std::wstring signs = TextSigns();
    HDC dc = GetDC(nullptr);
    const auto face = std::find_if(Faces.begin(), Faces.end(),
                                   [&](const wchar_t* each) { return HasGlyphs(dc, each, signs); });
    ReleaseDC(nullptr, dc);
    return face != Faces.end() ? *face : Faces.front();
}

} // namespace ostrevo::win
