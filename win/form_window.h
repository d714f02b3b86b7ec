#pragma once

#include <windows.h>

#include <exception>

// What the two forms share: how their window class is registered and how
// their one window procedure reaches the form object.
namespace ostrevo::win {

// A form's window class: the program's icon, the arrow pointer, white.
bool RegisterFormClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure);

// The general error box: the error's message with the full-stop rule, under
// the product title, error icon, OK, modal to owner. The program carries on.
void ShowGeneralError(HWND owner, const std::exception& error);

// The window procedure of a form class. The window owns its form object,
// made when the window is, from the window and its creation parameters
// (CreateWindowExW's last argument), and deleted with it; every message goes to the
// form's HandleMessage, and whatever a handler raises ends in the general
// error box, as the application object's handling does, never in the system.
template <class Form>
LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          LONG_PTR(new Form(window, create->lpCreateParams)));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete form;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        ShowGeneralError(window, error);
        return 0;
    }
}

} // namespace ostrevo::win
