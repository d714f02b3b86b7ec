#pragma once

#include "calc/texts.h"

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace ostrevo::win {

// A file the user chose in the common Open dialog: its name and its bytes,
// or why it could not be read. The program only reads it.
struct OpenedFile {
    std::string name;
    std::optional<std::string> bytes;
    std::string failure; // the system's words, when bytes is empty
};

// Shows the dialog, modal to owner, titled with the catalog's text (its
// closing ellipsis dropped) and offering the catalog's filters in order,
// each named "Name (*.a *.b)" and matching what its parentheses hold; none
// when the user cancels.
std::optional<OpenedFile> AskOpenFile(HWND owner, TTextKey title,
                                      std::initializer_list<TTextKey> filters, TLanguage language);

// A regulator list file.
inline std::optional<OpenedFile> AskListFile(HWND owner, TLanguage language) {
    return AskOpenFile(owner, tkOpenListFileItem, {tkListFileFilter}, language);
}

} // namespace ostrevo::win
