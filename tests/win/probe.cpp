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
//   pixels <id>      a control's left, top, width and height on the screen in
//                    the screen's own pixels, at any DPI
//   focus            the number of the control that has the keyboard focus
//   box [ms]         wait for a message box of the program; print its caption and text
//   boxes            the number of open message boxes of the program
//   about [ms]       wait for the About window; print its title and client size
//   no-about [ms]    wait until no About window is left
//   state            whether the main window is minimized and in the foreground
//   minimize         what the title bar's minimize button does
//   fits [about]     whether every caption of the main (or About) window fits
//                    the room its control gives the text; "fits" or a line
//                    for each caption that does not
//   glyphs           whether the face the windows draw in has a glyph for
//                    every character of the main window's controls; "no
//                    boxes" or a line for each control with one it lacks
//   caption          the screen point at the centre of the main window's
//                    title bar
//   frame            whether the main window has a menu bar in the frame
//                    around its client area
//   pair [ms]        wait for the pair window; print its title and client size
//   no-pair [ms]     wait until no pair window is on show
//   pair-count       the number of pair windows on show
//   pair-<command>   point, text, enabled, size, pixels, focus, fits and glyphs, in the pair
//                    window; and
//   pair-visible <id>  1 or 0: whether the control is on show
//   pair-inside      "inside" when the pair window's frame lies on the work
//                    area of its monitor, else where it lies
//   pair-grow <dx> <dy>  makes the pair window larger by dx, dy pixels
//   rows [ms]        wait for rows in the pair window's table; print how many
//   selected         how many rows of the table are selected
//   heading <n>      the screen point at the centre of the table's heading n
//   clipboard        the clipboard's Unicode text as UTF-8, byte for byte
#include "win/form_face.h"
#include "win/layout.h"
#include "win/text.h"
#include "win/window_ids.h"

#include <windows.h>

#include <commctrl.h>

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

// A control by its number, on the window or on one of its panels.
HWND FindControl(HWND window, int id) {
    if (HWND control = GetDlgItem(window, id)) {
        return control;
    }
    struct Find {
        int id;
        HWND found;
    } find{id, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto& f = *reinterpret_cast<Find*>(data);
            if (GetDlgCtrlID(child) == f.id) {
                f.found = child;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&find));
    return find.found;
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

HWND PairWindow() {
    const std::vector<HWND> windows = TopLevelWindows(PairFormClass);
    return windows.empty() ? nullptr : windows.front();
}

// Bytes to standard output as they are.
void PrintRaw(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written,
              nullptr);
}

std::wstring ClipboardText() {
    // The window holds the clipboard open while it copies; wait that out.
    if (WaitFor([] { return OpenClipboard(nullptr) ? GetDesktopWindow() : nullptr; }, 5000) ==
        nullptr) {
        return L"(clipboard busy)";
    }
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

HWND AboutWindow() {
    const std::vector<HWND> windows = TopLevelWindows(AboutFormClass);
    return windows.empty() ? nullptr : windows.front();
}

// The captions of a window and the font each is drawn in: the windows' own
// fonts, made the same way at 96 DPI, where the test runs.
struct Caption {
    int id;
    enum Kind { Label, Button, Radio, Group, MemoLines } kind;
    int fontHeight;
    bool bold;
};

// The width the control leaves its text: a push button's bevel, a radio
// button's circle and its gap, a group box's frame at both ends of the title.
int TextRoom(HWND control, Caption::Kind kind) {
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left;
    switch (kind) {
    case Caption::Button:
        return width - 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
    case Caption::Radio:
        return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
    case Caption::Group:
        return width - 2 * 8;
    case Caption::Label:
    case Caption::MemoLines:
        break;
    }
    return width;
}

int CheckCaptions(HWND window, const std::vector<Caption>& captions) {
    HDC dc = GetDC(nullptr);
    const std::wstring face = FormFace();
    std::vector<std::wstring> overflows;
    for (const Caption& caption : captions) {
        HWND control = FindControl(window, caption.id);
        if (control == nullptr) {
            overflows.push_back(std::to_wstring(caption.id) + L": no such control");
            continue;
        }
        const UniqueFont font = PixelFont(face.c_str(), caption.fontHeight, 96, caption.bold);
        const HGDIOBJ previous = SelectObject(dc, font.get());
        const std::wstring text = ControlText(control);
        // A memo's lines each; a caption as one line.
        std::vector<std::wstring> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos;
             start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        lines.push_back(text.substr(start));
        const int room = TextRoom(control, caption.kind);
        for (const std::wstring& line : lines) {
            SIZE size{};
            GetTextExtentPoint32W(dc, line.c_str(), int(line.size()), &size);
            if (size.cx > room) {
                overflows.push_back(std::to_wstring(caption.id) + L": '" + line + L"' needs " +
                                    std::to_wstring(size.cx) + L" px, has " +
                                    std::to_wstring(room));
            }
        }
        SelectObject(dc, previous);
    }
    ReleaseDC(nullptr, dc);
    for (const std::wstring& line : overflows) {
        Print(line);
    }
    if (overflows.empty()) {
        Print(L"fits");
    }
    return 0;
}

// Whether the window's face has a glyph for every character its controls
// show: "no boxes", or a line for each control with a character it lacks.
// (The table's cells are not read here; the clipboard holds them.)
int CheckGlyphs(HWND window) {
    HDC dc = GetDC(nullptr);
    const UniqueFont font = PixelFont(FormFace().c_str(), 13, 96);
    const HGDIOBJ previous = SelectObject(dc, font.get());
    std::vector<std::wstring> lacking;
    std::vector<HWND> controls;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        LPARAM(&controls));
    for (HWND control : controls) {
        const std::wstring text = ControlText(control);
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        std::wstring missing;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (glyphs[i] == 0xFFFF && text[i] >= L' ' && missing.find(text[i]) == missing.npos) {
                missing += text[i];
            }
        }
        if (!missing.empty()) {
            lacking.push_back(std::to_wstring(GetDlgCtrlID(control)) + L": no glyph for '" +
                              missing + L"' in '" + text + L"'");
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    for (const std::wstring& line : lacking) {
        Print(line);
    }
    if (lacking.empty()) {
        Print(L"no boxes");
    }
    return 0;
}

int Fail(const wchar_t* why) {
    Print(std::wstring(L"probe: ") + why);
    return 1;
}

// The commands that read a control of the main or the pair window.
int Command(HWND window, const std::wstring& command, int number, int second, bool pair) {
    if (command == L"point" || command == L"text" || command == L"enabled" || command == L"size" ||
        command == L"visible" || command == L"pixels") {
        HWND control = FindControl(window, number);
        if (control == nullptr) {
            return Fail(L"no such control");
        }
        if (command == L"text") {
            Print(ControlText(control));
        } else if (command == L"enabled") {
            Print(IsWindowEnabled(control) ? L"1" : L"0");
        } else if (command == L"visible") {
            Print(IsWindowVisible(control) ? L"1" : L"0");
        } else if (command == L"size") {
            Print(ClientSize(control));
        } else if (command == L"pixels") {
            // The screen's own pixels, whatever the DPI: the probe is not
            // DPI-aware, and its coordinates are scaled but for this.
            const DPI_AWARENESS_CONTEXT previous =
                SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
            RECT place{};
            GetWindowRect(control, &place);
            SetThreadDpiAwarenessContext(previous);
            Print(std::to_wstring(place.left) + L" " + std::to_wstring(place.top) + L" " +
                  std::to_wstring(place.right - place.left) + L" " +
                  std::to_wstring(place.bottom - place.top));
        } else {
            RECT place{};
            GetWindowRect(control, &place);
            Print(std::to_wstring((place.left + place.right) / 2) + L" " +
                  std::to_wstring((place.top + place.bottom) / 2));
        }
        return 0;
    }
    if (command == L"fits" && pair) {
        std::vector<Caption> captions{{idBtnCopy, Caption::Button, 13, false},
                                      {idBtnCopyCsv, Caption::Button, 13, false},
                                      {idLblParts, Caption::Label, 13, false},
                                      {idBtnStockFile, Caption::Button, 13, false},
                                      {idBtnPreferFile, Caption::Button, 13, false},
                                      {idBtnDropPartsBin, Caption::Button, 13, false}};
        for (int id = idPairFieldLabels;
             id <= idPairFieldLabels + idEditResistorRating - idCmbRegulator; ++id) {
            captions.push_back({id, Caption::Label, 13, false});
        }
        for (int id = idStatFieldLabels;
             id <= idStatFieldLabels + idEditStatDrift - idEditStatWindow; ++id) {
            captions.push_back({id, Caption::Label, 13, false});
        }
        return CheckCaptions(window, captions);
    }
    if (command == L"fits") {
        std::vector<Caption> captions{{idRdGrpCalcType, Caption::Group, 16, false},
                                      {idBtnCalc, Caption::Button, 16, false},
                                      {idBtnAbout, Caption::Button, 16, false}};
        for (const int id : {idRdGrpCalcTypeItem0, idRdGrpCalcTypeItem1, idRdGrpCalcTypeItem2}) {
            captions.push_back({id, Caption::Radio, 16, false});
        }
        for (const int id : {idLblOutputVoltage1, idLblOutputVoltage2, idLblR1Res1, idLblR1Res2,
                             idLblR2Res1, idLblR2Res2}) {
            captions.push_back({id, Caption::Label, 16, false});
        }
        return CheckCaptions(window, captions);
    }
    if (command == L"glyphs") {
        return CheckGlyphs(window);
    }
    if (command == L"inside") {
        // The whole frame on the work area of the window's monitor.
        RECT frame{};
        GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        const auto text = [](const RECT& r) {
            return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" " +
                   std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top);
        };
        const bool inside = frame.left >= work.left && frame.top >= work.top &&
                            frame.right <= work.right && frame.bottom <= work.bottom;
        Print(inside ? L"inside"
                     : L"frame " + text(frame) + L" outside the work area " + text(work));
        return 0;
    }
    if (command == L"grow") {
        // What dragging the frame's corner does: the window larger by the
        // two numbers, in pixels.
        RECT frame{};
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + number,
                     frame.bottom - frame.top + second, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    if (command == L"focus") {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
        Print(std::to_wstring(thread.hwndFocus != nullptr ? GetDlgCtrlID(thread.hwndFocus) : 0));
        return 0;
    }
    if (command == L"front") {
        Print(GetForegroundWindow() == window ? L"1" : L"0");
        return 0;
    }
    return Fail(L"unknown command");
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
    if (command == L"fits" && argc > 2 && std::wstring(argv[2]) == L"about") {
        HWND about = WaitFor(AboutWindow, 10000);
        if (about == nullptr) {
            return Fail(L"no About window");
        }
        return CheckCaptions(about, {{idMemoLicense, Caption::MemoLines, 19, false},
                                     {idLblProgSite, Caption::Label, 19, true}});
    }
    if (command == L"clipboard") {
        PrintRaw(Utf8(ClipboardText()));
        return 0;
    }
    // So that a test reading the clipboard after a copy knows the copy has
    // landed, not an earlier one.
    if (command == L"empty-clipboard") {
        if (!OpenClipboard(nullptr)) {
            return Fail(L"clipboard busy");
        }
        EmptyClipboard();
        CloseClipboard();
        return 0;
    }
    if (command == L"no-pair") {
        const HWND left = WaitFor([] { return PairWindow() ? nullptr : GetDesktopWindow(); },
                                  DWORD(number(10000)));
        return left != nullptr ? 0 : Fail(L"the pair window stays open");
    }
    if (command == L"pair-count") {
        Print(std::to_wstring(TopLevelWindows(PairFormClass).size()));
        return 0;
    }
    if (command == L"pair" || command.starts_with(L"pair-") || command == L"rows" ||
        command == L"selected" || command == L"heading") {
        HWND pair = WaitFor(PairWindow, command == L"pair" ? DWORD(number(10000)) : 5000);
        if (pair == nullptr) {
            return Fail(L"no pair window");
        }
        HWND table = GetDlgItem(pair, idTblPairs);
        if (command == L"pair") {
            Print(L"title=" + WindowText(pair));
            Print(L"client=" + ClientSize(pair));
            return 0;
        }
        if (command == L"rows") {
            const auto rows = [table] {
                return int(SendMessageW(table, LVM_GETITEMCOUNT, 0, 0));
            };
            WaitFor([&] { return rows() > 0 ? table : nullptr; }, DWORD(number(10000)));
            Print(std::to_wstring(rows()));
            return 0;
        }
        if (command == L"selected") {
            Print(std::to_wstring(SendMessageW(table, LVM_GETSELECTEDCOUNT, 0, 0)));
            return 0;
        }
        if (command == L"heading") {
            // The columns stand in their order from the list's left edge.
            const int column = number(0);
            int left = 0;
            for (int each = 0; each < column; ++each) {
                left += int(SendMessageW(table, LVM_GETCOLUMNWIDTH, WPARAM(each), 0));
            }
            const int width = int(SendMessageW(table, LVM_GETCOLUMNWIDTH, WPARAM(column), 0));
            RECT header{};
            GetWindowRect(reinterpret_cast<HWND>(SendMessageW(table, LVM_GETHEADER, 0, 0)),
                          &header);
            Print(std::to_wstring(header.left + left + width / 2) + L" " +
                  std::to_wstring((header.top + header.bottom) / 2));
            return 0;
        }
        return Command(pair, command.substr(5), number(0), argc > 3 ? _wtoi(argv[3]) : 0, true);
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
    if (command == L"caption") {
        TITLEBARINFO bar{};
        bar.cbSize = sizeof(bar);
        GetTitleBarInfo(main, &bar);
        Print(std::to_wstring((bar.rcTitleBar.left + bar.rcTitleBar.right) / 2) + L" " +
              std::to_wstring((bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2));
        return 0;
    }
    if (command == L"frame") {
        RECT frame{};
        RECT client{};
        GetWindowRect(main, &frame);
        GetClientRect(main, &client);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        const int above = origin.y - frame.top;
        const int below = frame.bottom - origin.y - client.bottom;
        const bool bar = GetMenu(main) != nullptr && above - below >= GetSystemMetrics(SM_CYMENU);
        Print(std::wstring(L"menu bar in the frame: ") + (bar ? L"yes" : L"no"));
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
    return Command(main, command, number(0), argc > 3 ? _wtoi(argv[3]) : 0, false);
}
