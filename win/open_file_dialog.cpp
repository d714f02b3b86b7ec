/*
 * Shows the system's Open dialog and hands back the chosen file's name with its whole contents, or
 * with the reason the read failed. The filter list is built first from the catalog's texts, then
 * the chosen path is read to its end. The read and the failure text share the thread's last error:
 * the reader leaves it as its failing call set it and the text is made from it straight after, so
 * no other system call may come between them.
 */
#include "win/open_file_dialog.h"

#include "win/text.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>

namespace ostrevo::win {

namespace {

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    bool read = true;
    while ((read = ReadFile(file, chunk, sizeof(chunk), &got, nullptr) != FALSE) && got > 0) {
        bytes.append(chunk, got);
    }
    // CloseHandle may change the last error, so the read's own is kept across it for
    // LastErrorText.
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return read ? std::optional(std::move(bytes)) : std::nullopt;
}

// The system's sentence for the last error, without its closing stop.
std::string LastErrorText() {
    const DWORD error = GetLastError();
    wchar_t* reason = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    std::string why = reason != nullptr ? Utf8(reason) : std::to_string(error);
    LocalFree(reason);
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.')) {
        why.pop_back();
    }
    return why;
}

} // namespace

std::optional<OpenedFile> AskOpenFile(HWND owner, TTextKey title,
                                      std::initializer_list<TTextKey> filters, TLanguage language) {
    // Each filter's name is the catalog's text, its pattern what that text
    // names in parentheses, the patterns apart with ';' as the dialog wants.
    std::wstring filter;
    for (const TTextKey key : filters) {
        const std::wstring name = Utf16(Text(key, language));
        // A name such as "Lists (*.csv *.txt)" gives the pattern *.csv;*.txt, and one without a
        // proper pair of parentheses gives *.*.
        const std::size_t open = name.rfind(L'(');
        const std::size_t close = name.rfind(L')');
        std::wstring pattern =
            open != std::wstring::npos && close != std::wstring::npos && open < close
                ? name.substr(open + 1, close - open - 1)
                : std::wstring(L"*.*");
        std::replace(pattern.begin(), pattern.end(), L' ', L';');
        if (pattern == L"*") {
            pattern = L"*.*";
        }
        // The nulls are added as characters because the dialog takes names and patterns as
        // null-terminated strings in turn; the extra null after the loop ends the list.
        filter += name + L'\0' + pattern + L'\0';
    }
    filter += L'\0';
    std::wstring caption = Utf16(Text(title, language));
    if (!caption.empty() && caption.back() == L'\u2026') {
        caption.pop_back();
    }
    std::wstring path(MAX_PATH * 4, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.lpstrTitle = caption.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    path.resize(std::wcslen(path.c_str()));
    // Braces evaluate left to right, so the name is converted before the read and cannot disturb
    // the last error a failed read leaves.
    OpenedFile file{Utf8(path.substr(dialog.nFileOffset)), ReadWholeFile(path), {}};
    if (!file.bytes) {
        file.failure = LastErrorText();
    }
    return file;
}

} // namespace ostrevo::win
