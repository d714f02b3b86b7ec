#include "win/single_instance.h"

#include "ostrevo/identity.h"
#include "win/text.h"
#include "win/window_ids.h"

#include <array>
#include <cstring>
#include <string>

namespace ostrevo::win {
namespace {

// "Local\": the session's namespace, so each signed-in user (and each
// session of one user) runs a copy of its own.
constexpr wchar_t InstanceMutexName[] = L"Local\\OstrevoMapFerun";

// The request is the same four bytes as on Linux: a magic byte, the format
// version, and the number of the window message it once was (WM_USER + 500),
// high byte first. WM_COPYDATA carries it with its own magic in dwData, so a
// stray WM_COPYDATA from anywhere else is not taken for it.
constexpr std::uint16_t RestoreInstanceMessage = 0x05F4;
constexpr std::array<BYTE, 4> RestoreRequest{'O', 1, RestoreInstanceMessage >> 8,
                                             RestoreInstanceMessage & 0xFF};
constexpr ULONG_PTR RequestMagic = 0x4F535452; // "OSTR"
constexpr LRESULT RequestTaken = TRUE;
// The running copy answers at once and restores itself afterwards, from its
// message loop: restoring and activating talk to other windows, and none of
// that may wait on the launch that is waiting for the answer.
constexpr UINT WM_RESTORE_LATER = WM_APP + 1;
// A copy that has just opened its channel answers once it reaches its message
// loop, after building its window: on a busy machine that takes seconds.
constexpr UINT AnswerTimeoutMs = 10000;

bool IsRestoreRequest(const COPYDATASTRUCT& data) {
    return data.dwData == RequestMagic && data.cbData == RestoreRequest.size() &&
           data.lpData != nullptr &&
           std::memcmp(data.lpData, RestoreRequest.data(), RestoreRequest.size()) == 0;
}

// Hands the running copy the right to take the foreground (this launch has
// it, having just been started by the user), then the request.
bool SendRestoreRequest(HWND channel) {
    DWORD process = 0;
    GetWindowThreadProcessId(channel, &process);
    if (process != 0) {
        AllowSetForegroundWindow(process);
    }
    COPYDATASTRUCT data{RequestMagic, DWORD(RestoreRequest.size()),
                        const_cast<BYTE*>(RestoreRequest.data())};
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutW(channel, WM_COPYDATA, 0, LPARAM(&data),
                                             SMTO_ABORTIFHUNG, AnswerTimeoutMs, &answer);
    return sent != 0 && LRESULT(answer) == RequestTaken;
}

} // namespace

SingleInstanceGuard::~SingleInstanceGuard() {
    channel_.reset();
    if (ownsMutex_) {
        ReleaseMutex(mutex_.get());
    }
}

bool SingleInstanceGuard::takeMutex() {
    // Free, or abandoned by a copy that ended without letting go (a crash):
    // either way it is ours now, and only one process can have won it.
    const DWORD waited = WaitForSingleObject(mutex_.get(), 0);
    ownsMutex_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (waited == WAIT_FAILED) {
        error_ = GetLastError();
    }
    return ownsMutex_;
}

SingleInstanceGuard::Claim SingleInstanceGuard::claim() {
    mutex_.reset(CreateMutexW(nullptr, FALSE, InstanceMutexName));
    if (!mutex_) {
        error_ = GetLastError();
        return Claim::Failed;
    }
    const ULONGLONG deadline = GetTickCount64() + PatienceMs;
    for (;;) {
        if (takeMutex()) {
            return Claim::FirstCopy;
        }
        if (error_ != ERROR_SUCCESS) {
            return Claim::Failed;
        }
        // Found by its class among message-only windows: nothing is looked up
        // by title, and no other program's window can be mistaken for ours.
        HWND channel = FindWindowExW(HWND_MESSAGE, nullptr, InstanceChannelClass, nullptr);
        if (channel != nullptr && SendRestoreRequest(channel)) {
            return Claim::Handed;
        }
        if (GetTickCount64() >= deadline) {
            return Claim::Unguarded;
        }
        Sleep(50);
    }
}

bool SingleInstanceGuard::openChannel(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = channelProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = InstanceChannelClass;
    if (RegisterClassExW(&windowClass) == 0) {
        return false;
    }
    channel_.reset(CreateWindowExW(0, InstanceChannelClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE,
                                   nullptr, instance, this));
    return channel_ != nullptr;
}

void SingleInstanceGuard::serve(std::function<void()> restore) {
    restore_ = std::move(restore);
    if (restorePending_) {
        restorePending_ = false;
        PostMessageW(channel_.get(), WM_RESTORE_LATER, 0, 0);
    }
}

LRESULT CALLBACK SingleInstanceGuard::channelProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* guard = reinterpret_cast<SingleInstanceGuard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_COPYDATA:
        if (guard != nullptr) {
            return guard->onCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        }
        return FALSE;
    case WM_RESTORE_LATER:
        if (guard != nullptr && guard->restore_) {
            guard->restore_();
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT SingleInstanceGuard::onCopyData(const COPYDATASTRUCT& data) {
    // Exactly the request, or nothing happens.
    if (!IsRestoreRequest(data)) {
        return FALSE;
    }
    if (restore_) {
        PostMessageW(channel_.get(), WM_RESTORE_LATER, 0, 0);
    } else {
        restorePending_ = true;
    }
    return RequestTaken;
}

void ShowMarkerFailure(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const std::wstring message = text != nullptr ? text : L"";
    LocalFree(text);
    MessageBoxW(nullptr, message.c_str(), Utf16(ProductTitle).c_str(), MB_OK);
}

} // namespace ostrevo::win
