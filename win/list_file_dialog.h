#pragma once

#include "calc/texts.h"

#include <windows.h>

#include <optional>
#include <string>

namespace ostrevo::win {

// A regulator list file the user chose in the common Open dialog: its name
// and its bytes, or why it could not be read.
struct ListFile {
    std::string name;
    std::optional<std::string> bytes;
    std::string failure; // the system's words, when bytes is empty
};

// Shows the dialog, modal to owner, with the catalog's filter; none when
// the user cancels.
std::optional<ListFile> AskListFile(HWND owner, TLanguage language);

} // namespace ostrevo::win
