/*
 * Registers the window class of a form and shows the error box in which FormWindowProc ends an
 * exception from a handler.
 */
#include "win/form_window.h"

#include "calc/errors.h"
#include "ostrevo/identity.h"
#include "win/text.h"

namespace ostrevo::win {

bool RegisterFormClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"IDI_ICON1");
    // LoadIconW gives the standard icon size, so the small one is loaded separately at the
    // system's own small size.
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    // Registering the same class name twice for one instance fails, and so returns false.
    return RegisterClassExW(&windowClass) != 0;
}

void ShowGeneralError(HWND owner, const std::exception& error) {
    MessageBoxW(owner, Utf16(ErrorBoxText(error.what())).c_str(), Utf16(ProductTitle).c_str(),
                MB_ICONERROR | MB_OK);
}

} // namespace ostrevo::win
