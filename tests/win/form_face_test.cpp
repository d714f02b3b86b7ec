// The face the windows draw in has a glyph for every character of every
// text, Russian and English: no unit or symbol shows as an empty box.
#include "calc/texts.h"
#include "win/form_face.h"
#include "win/layout.h"
#include "win/text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

using namespace ostrevo::win;

TEST(FormFace, HasAGlyphForEveryCharacterOfEveryText) {
    const std::wstring face = FormFace();
    HDC dc = GetDC(nullptr);
    // The sizes of the windows' fonts at 100 %, 150 % and 200 %.
    for (const UINT dpi : {96u, 144u, 192u}) {
        for (const int height : {12, 13, 16, 19}) {
            const UniqueFont font = PixelFont(face.c_str(), height, dpi);
            const HGDIOBJ previous = SelectObject(dc, font.get());
            for (const ostrevo::TLanguageCatalog& language : ostrevo::Languages()) {
                for (std::size_t key = 0; key < language.texts.size(); ++key) {
                    const std::wstring text = Utf16(language.texts[key]);
                    std::vector<WORD> glyphs(text.size());
                    GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS);
                    for (std::size_t i = 0; i < text.size(); ++i) {
                        if (text[i] >= L' ') {
                            EXPECT_NE(glyphs[i], WORD(0xFFFF))
                                << Utf8(face) << " " << height << " px at " << dpi << " DPI lacks '"
                                << Utf8(text.substr(i, 1)) << "' of the " << language.code
                                << " text " << key;
                        }
                    }
                }
            }
            SelectObject(dc, previous);
        }
    }
    ReleaseDC(nullptr, dc);
}

} // namespace
