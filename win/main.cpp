#include "win/Main.h"
#include "calc/language.h"
#include "ostrevo/identity.h"
#include "win/About.h"
#include "win/Pair.h"
#include "win/single_instance.h"
#include "win/text.h"
#include "winsys/user_language.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// COM for the picture decoder and the shell, for the life of the window.
class ComApartment {
public:
    ComApartment()
        : ready_(SUCCEEDED(
              CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (ready_) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool ready_;
};

// The window's one option, --language ru|en, from the command line; an error
// in the user's language.
ostrevo::TLanguageOption LanguageOption(ostrevo::TLanguage userLanguage) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int index = 1; wide != nullptr && index < count; ++index) {
        args.push_back(ostrevo::win::Utf8(wide[index]));
    }
    LocalFree(wide);
    const std::vector<std::string_view> views(args.begin(), args.end());
    return ostrevo::FindLanguageOption(views, userLanguage);
}

struct AcceleratorDestroyer {
    void operator()(HACCEL table) const noexcept { DestroyAcceleratorTable(table); }
};

int RunMessageLoop(HWND mainWindow) {
    const std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorDestroyer> accelerators(
        TMainForm::CreateAccelerators());
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The menu's shortcuts first, while the main window has the keyboard.
        HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (root == mainWindow && TranslateAcceleratorW(mainWindow, accelerators.get(), &message)) {
            continue;
        }
        // Tab, Shift+Tab, the arrows among the mode items, Space on a button,
        // Enter and Escape work as in a dialog box, in the main window and in
        // the pair window.
        const TMainForm* form = TMainForm::FromWindow(mainWindow);
        if (form != nullptr && root != nullptr && root == form->PairWindow() &&
            TPairForm::FromWindow(root)->TranslatePageKey(message)) {
            continue;
        }
        if (root != nullptr &&
            (root == mainWindow || (form != nullptr && root == form->PairWindow())) &&
            IsDialogMessageW(root, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The language first, so that every window speaks it: --language, else
    // the user's own when the program carries it, English otherwise.
    const ostrevo::TLanguage userLanguage = ostrevo::winsys::UserLanguage();
    const ostrevo::TLanguageOption languageOption = LanguageOption(userLanguage);
    if (!languageOption.error.empty()) {
        // A window program has no console to explain a wrong option on.
        MessageBoxW(nullptr, ostrevo::win::Utf16(languageOption.error).c_str(),
                    ostrevo::win::Utf16(ostrevo::ProductTitle).c_str(), MB_OK | MB_ICONERROR);
        return 64;
    }
    const ostrevo::TLanguage language = languageOption.language.value_or(userLanguage);

    // The single-instance guard, before any window of this process exists:
    // when a copy already runs it is asked to come to the front, and this
    // launch ends here.
    ostrevo::win::SingleInstanceGuard instanceGuard;
    switch (instanceGuard.claim()) {
    case ostrevo::win::SingleInstanceGuard::Claim::Handed:
        return 0;
    case ostrevo::win::SingleInstanceGuard::Claim::Failed:
        ostrevo::win::ShowMarkerFailure(instanceGuard.error());
        return 1;
    case ostrevo::win::SingleInstanceGuard::Claim::FirstCopy:
        instanceGuard.openChannel(instance);
        break;
    case ostrevo::win::SingleInstanceGuard::Claim::Unguarded:
        // A live copy holds the mutex but has not opened its channel yet: it
        // is still starting (ten launches at once under load take seconds)
        // and will show its own window. A second copy would break the one
        // rule the guard exists for, so this launch ends as if handed over.
        return 0;
    }

    const ComApartment com;
    // The list view is the pair window's, made only when asked for; its
    // class is registered here with the others, which costs no window.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    if (!TMainForm::Register(instance) || !TAboutForm::Register(instance) ||
        !TPairForm::Register(instance)) {
        return 1;
    }
    HWND mainWindow = TMainForm::Create(instance, language);
    if (mainWindow == nullptr) {
        return 1;
    }
    instanceGuard.serve([mainWindow] {
        if (TMainForm* form = TMainForm::FromWindow(mainWindow)) {
            form->RestoreInstance();
        }
    });
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    return RunMessageLoop(mainWindow);
}
