// ostrevo-probe: the end-to-end test's eyes inside Wine. It finds the
// program's windows by their private class names and reads what a user sees
// through the ordinary window messages (WM_GETTEXT and friends); it types and
// clicks nothing itself, the test does that with real X input.
//
//   main [ms]        wait for the main window; print its title and client size
//   count            the number of main windows (one per running copy)
//   point <id>       the screen point at the centre of a control
//   text <id>        a control's text
//   enabled <id>     1 or 0
//   size <id>        a control's size in pixels
//   focus            the number of the control that has the keyboard focus
//   box [ms]         wait for a message box of the program; print its caption and text
//   boxes            the number of open message boxes of the program
//   about [ms]       wait for the About window; print its title and client size
//   no-about [ms]    wait until no About window is left
//   state            whether the main window is minimized and in the foreground
//   minimize         what the title bar's minimize button does
#include "win/text.h"
#include "win/window_ids.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

using namespace ostrevo::win;

namespace {

void Print(const std::wstring& line) {
    std::string bytes;
    for (const char ch : Utf8(line)) {
        if (ch != '\r') {
            bytes += ch;
        }
    }
    bytes += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written,
              nullptr);
}

struct Search {
    const wchar_t* className;
    DWORD process;
    std::vector<HWND> found;
};

std::vector<HWND> TopLevelWindows(const wchar_t* className, DWORD process = 0) {
    Search search{className, process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            std::wstring name(256, L'\0');
            name.resize(std::size_t(GetClassNameW(window, name.data(), int(name.size()))));
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (name == s.className && (s.process == 0 || owner == s.process) &&
                IsWindowVisible(window)) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}

// A control's text through WM_GETTEXT itself: GetWindowText gives only the
// caption of another process's window, not what an edit control holds.
std::wstring ControlText(HWND control) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        return L"(no answer)";
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

HWND MainWindow() {
    const std::vector<HWND> windows = TopLevelWindows(MainFormClass);
    return windows.empty() ? nullptr : windows.front();
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

template <class Find> HWND WaitFor(Find find, DWORD ms) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    for (;;) {
        if (HWND window = find()) {
            return window;
        }
        if (GetTickCount64() >= deadline) {
            return nullptr;
        }
        Sleep(50);
    }
}

std::wstring ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom);
}

HWND MessageBoxOfProgram(HWND main) {
    const std::vector<HWND> boxes = TopLevelWindows(L"#32770", ProcessOf(main));
    return boxes.empty() ? nullptr : boxes.front();
}

HWND AboutWindow() {
    const std::vector<HWND> windows = TopLevelWindows(AboutFormClass);
    return windows.empty() ? nullptr : windows.front();
}

int Fail(const wchar_t* why) {
    Print(std::wstring(L"probe: ") + why);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return Fail(L"no command");
    }
    const std::wstring command = argv[1];
    const auto number = [&](int fallback) {
        return argc > 2 ? _wtoi(argv[2]) : fallback;
    };

    if (command == L"count") {
        Print(std::to_wstring(TopLevelWindows(MainFormClass).size()));
        return 0;
    }
    if (command == L"about") {
        HWND about = WaitFor(AboutWindow, DWORD(number(10000)));
        if (about == nullptr) {
            return Fail(L"no About window");
        }
        Print(L"title=" + WindowText(about));
        Print(L"client=" + ClientSize(about));
        return 0;
    }
    if (command == L"no-about") {
        const HWND left = WaitFor([] { return AboutWindow() ? nullptr : GetDesktopWindow(); },
                                  DWORD(number(10000)));
        return left != nullptr ? 0 : Fail(L"the About window stays open");
    }
    HWND main = WaitFor(MainWindow, command == L"main" ? DWORD(number(30000)) : 5000);
    if (main == nullptr) {
        return Fail(L"no main window");
    }
    if (command == L"main") {
        Print(L"title=" + WindowText(main));
        Print(L"client=" + ClientSize(main));
        return 0;
    }
    if (command == L"point" || command == L"text" || command == L"enabled" || command == L"size") {
        HWND control = GetDlgItem(main, number(0));
        if (control == nullptr) {
            return Fail(L"no such control");
        }
        if (command == L"text") {
            Print(ControlText(control));
        } else if (command == L"enabled") {
            Print(IsWindowEnabled(control) ? L"1" : L"0");
        } else if (command == L"size") {
            Print(ClientSize(control));
        } else {
            RECT place{};
            GetWindowRect(control, &place);
            Print(std::to_wstring((place.left + place.right) / 2) + L" " +
                  std::to_wstring((place.top + place.bottom) / 2));
        }
        return 0;
    }
    if (command == L"focus") {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
        Print(std::to_wstring(thread.hwndFocus != nullptr ? GetDlgCtrlID(thread.hwndFocus) : 0));
        return 0;
    }
    if (command == L"box") {
        HWND box = WaitFor([main] { return MessageBoxOfProgram(main); }, DWORD(number(10000)));
        if (box == nullptr) {
            return Fail(L"no message box");
        }
        Print(WindowText(box));
        // The message text is the box's static control 0xFFFF.
        Print(ControlText(GetDlgItem(box, 0xFFFF)));
        return 0;
    }
    if (command == L"boxes") {
        Print(std::to_wstring(TopLevelWindows(L"#32770", ProcessOf(main)).size()));
        return 0;
    }
    if (command == L"state") {
        HWND foreground = GetForegroundWindow();
        const bool front = foreground == main || GetWindow(foreground, GW_OWNER) == main;
        Print(std::wstring(L"iconic=") + (IsIconic(main) ? L"1" : L"0") + L" foreground=" +
              (front ? L"1" : L"0"));
        return 0;
    }
    if (command == L"minimize") {
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 0;
    }
    return Fail(L"unknown command");
}
