/*
 * Makes std::cout and std::cerr show UTF-8 on a Windows console by swapping in stream buffers that
 * convert to UTF-16. ConsoleStreams installs a ConsoleBuffer for each standard handle that is a
 * console, and puts the former buffer back when it is destroyed. In between, text gathers in the
 * buffer and leaves through WriteConsoleW when the buffer is full or the stream is flushed.
 */
#include "cli/windows_console.h"

#include "winsys/utf16.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <iostream>
#include <limits>

namespace ostrevo::cli {
namespace {

// How many bytes at the end of text start a UTF-8 sequence that the next
// write has yet to complete; they wait in the buffer instead of being shown
// as two broken halves.
std::size_t IncompleteTail(std::string_view text) {
    // Three bytes back are enough, as a UTF-8 sequence has at most four. A text ending in a lone
    // 0xD0 finds length 2 at back 1 and returns 1; ending in 0xD0 0x9E it finds the lead at back
    // 2, and 2 > 2 fails, so nothing waits.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// Collects UTF-8 and hands it to the console as UTF-16 on every flush.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console)
        : console_(console) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    // After WriteOut at most three bytes remain in the buffer, so there is room for ch.
    int_type overflow(int_type ch) override {
        if (!WriteOut()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return WriteOut() ? 0 : -1; }

private:
    bool WriteOut() {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t tail = IncompleteTail(pending);
        const std::wstring wide = winsys::Utf16(pending.substr(0, pending.size() - tail));
        bool ok = true;
        // WriteConsoleW may take less than it was offered, so the loop goes on from done. A
        // success with nothing written counts as a failure, or the loop would not end.
        for (std::size_t done = 0; ok && done < wide.size();) {
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(
                std::min<std::size_t>(wide.size() - done, std::numeric_limits<DWORD>::max()));
            ok = WriteConsoleW(console_, wide.data() + done, chunk, &written, nullptr) != 0 &&
                 written > 0;
            done += written;
        }
        // The tail lies in this same buffer and may overlap its start, hence memmove. setp puts
        // the write position back to the start, so pbump has to follow it to keep the tail. This
        // happens after a failed write too: that text is not tried again.
        std::memmove(buffer_.data(), pending.data() + pending.size() - tail, tail);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        pbump(static_cast<int>(tail));
        return ok;
    }

    HANDLE console_;
    std::array<char, 4096> buffer_{};
};

void RedirectToConsole(std::ostream& stream, DWORD handleId,
                       std::unique_ptr<std::streambuf>& console, std::streambuf*& previous) {
    const HANDLE handle = GetStdHandle(handleId);
    DWORD mode = 0;
    // Only a console answers GetConsoleMode; files and pipes get bytes.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) {
        return;
    }
    console = std::make_unique<ConsoleBuffer>(handle);
    previous = stream.rdbuf(console.get());
}

} // namespace

ConsoleStreams::ConsoleStreams() {
    out_.stream = &std::cout;
    err_.stream = &std::cerr;
    RedirectToConsole(std::cout, STD_OUTPUT_HANDLE, out_.console, out_.previous);
    RedirectToConsole(std::cerr, STD_ERROR_HANDLE, err_.console, err_.previous);
}

// The flush has to go through the console buffer while it is still installed. That buffer dies
// with the members right after this body, so the stream must have its former one back by then.
ConsoleStreams::~ConsoleStreams() {
    for (Redirect* redirect : {&out_, &err_}) {
        if (redirect->console) {
            redirect->stream->flush();
            redirect->stream->rdbuf(redirect->previous);
        }
    }
}

} // namespace ostrevo::cli
