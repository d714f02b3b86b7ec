#pragma once

#include <string>
#include <string_view>

// The core speaks UTF-8, Windows UTF-16: a text crosses over here. Bytes that
// are not UTF-8 become U+FFFD rather than stopping the text.
namespace ostrevo::winsys {

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

} // namespace ostrevo::winsys
