#pragma once

#include "win/handles.h"

#include <windows.h>

#include <functional>

namespace ostrevo::win {

// Only one copy runs per user session. The first copy owns a named mutex in
// the session's namespace, taken before any window exists, and then listens
// on a message-only window of a private class. A later launch finds that
// window by its class, grants the running copy the right to come to the
// front, sends it the one request it answers, and ends.
class SingleInstanceGuard {
public:
    enum class Claim {
        FirstCopy, // the mutex is ours (new, free, or abandoned by a crashed copy)
        Handed,    // a running copy took the request
        Unguarded, // a live copy holds the mutex but never answered in time
        Failed,    // the mutex could not be created; see error()
    };

    // How long a launch that finds the mutex held keeps looking for its holder:
    // long enough for a copy that is just starting to open its channel.
    static constexpr DWORD PatienceMs = 2000;

    SingleInstanceGuard() = default;
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    Claim claim();
    DWORD error() const { return error_; }

    // The first copy's end: the message-only window, open from now on. A
    // request that arrives before serve() is remembered and passed on then.
    bool openChannel(HINSTANCE instance);
    void serve(std::function<void()> restore);

private:
    static LRESULT CALLBACK channelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onCopyData(const COPYDATASTRUCT& data);
    bool takeMutex();

    UniqueHandle mutex_;
    bool ownsMutex_ = false;
    DWORD error_ = ERROR_SUCCESS;
    UniqueWindow channel_;
    std::function<void()> restore_;
    bool restorePending_ = false;
};

// The box shown when the mutex cannot be created: the system's text for the
// error and one OK button.
void ShowMarkerFailure(DWORD error);

} // namespace ostrevo::win
