#include "win/Main.h"
#include "calc/language.h"
#include "win/About.h"
#include "win/single_instance.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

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

int RunMessageLoop(HWND mainWindow) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, Shift+Tab, the arrows among the mode items and Space on a
        // button work as in a dialog box.
        if (IsDialogMessageW(mainWindow, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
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
        break;
    }

    // The language first, so that every window speaks it: the user's own when
    // the program carries it, English otherwise.
    ostrevo::SetLanguage(ostrevo::UserLanguage());

    const ComApartment com;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    if (!TMainForm::Register(instance) || !TAboutForm::Register(instance)) {
        return 1;
    }
    HWND mainWindow = TMainForm::Create(instance);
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
