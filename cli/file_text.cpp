#include "cli/file_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostrevo::cli {

std::variant<std::string, ValueRefusal> ReadFileText(std::string_view path, TLanguage language) {
    // The argument is UTF-8 on every platform the command line runs on.
    const std::u8string utf8(path.begin(), path.end());
    std::ifstream in(std::filesystem::path(utf8), std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!in && !in.eof()) {
        // The system's own wording, as the platform's errors keep theirs.
        const int error = errno;
        return ValueRefusal{ExpandText(
            Text(tkCannotReadFile, language),
            {{"reason", error != 0 ? std::strerror(error) : "read error"}, {"file", path}})};
    }
    return text;
}

} // namespace ostrevo::cli
