#pragma once

#include <exception>
#include <utility>

namespace ostrevo::ui {

// The general error box: the error's message with the full-stop rule, under
// the product title, error icon, OK; modal. The program carries on afterwards.
void ShowGeneralError(const std::exception& error);

// Wraps a handler for connect(). Qt cannot carry an exception through its own
// frames (its widget library is built without unwinding cleanups), so an error
// raised by the handler is taken where Qt calls into the program and handed to
// the general error box, exactly as the application object does for events.
template <class Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowGeneralError(error);
        }
    };
}

} // namespace ostrevo::ui
