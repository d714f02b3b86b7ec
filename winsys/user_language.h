#pragma once

#include "calc/language.h"

namespace ostrevo::winsys {

// The user's interface language as Windows lists it (GetUserPreferredUILanguages),
// the first one with a catalog; English when none has one. Shared by both
// Windows programs, the window and ostrevo-calc.exe, as the environment is on
// POSIX systems.
TLanguage UserLanguage();

} // namespace ostrevo::winsys
