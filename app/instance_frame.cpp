/*
 * Builds the request's four bytes and judges incoming bytes against that same frame, so both ends
 * share one definition.
 */
#include "app/instance_frame.h"

namespace ostrevo {

QByteArray RestoreRequestFrame() {
    QByteArray frame(RequestSize, '\0');
    frame[0] = RequestMagic;
    frame[1] = RequestVersion;
    // High byte first: 0x05F4 becomes 0x05, then 0xF4.
    frame[2] = static_cast<char>(WM_RESTORE_INSTANCE >> 8);
    frame[3] = static_cast<char>(WM_RESTORE_INSTANCE & 0xFF);
    return frame;
}

RequestVerdict JudgeRequest(QByteArrayView received) {
    static const QByteArray expected = RestoreRequestFrame();
    if (received.size() > expected.size())
        return RequestVerdict::Rejected;
    // Empty input is a prefix too, so it counts as Incomplete.
    if (!QByteArrayView(expected).startsWith(received))
        return RequestVerdict::Rejected;
    return received.size() == expected.size() ? RequestVerdict::Exact : RequestVerdict::Incomplete;
}

} // namespace ostrevo
