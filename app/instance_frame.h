#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace ostrevo {

// The activation request keeps the number of the window message it once was
// (WM_USER + 500), so both ends of the channel name the same thing.
inline constexpr std::uint16_t WM_RESTORE_INSTANCE = 0x05F4;

// On the channel the request is four bytes: a magic byte, the format version
// and the request number, high byte first. The running copy answers a request
// it has taken with one acknowledgement byte.
inline constexpr char RequestMagic = 'O';
inline constexpr char RequestVersion = 1;
inline constexpr qsizetype RequestSize = 4;
inline constexpr char RequestAck = 0x06;

QByteArray RestoreRequestFrame();

enum class RequestVerdict {
    Incomplete, // a true beginning of the request; more bytes may follow
    Exact,      // the whole request and nothing else
    Rejected,   // a byte that no request carries, or more bytes than one request
};

// Judges everything a client has sent so far. Only the exact request passes:
// the first wrong byte, or any byte past the end, rejects the connection.
RequestVerdict JudgeRequest(QByteArrayView received);

} // namespace ostrevo
