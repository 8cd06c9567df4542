/*
 * Waits in select for either of two descriptors and reports the readable ones as bits.
 */
#include "config-plugin/qxapal/protons/waitUntilReadable.h"

#include <sys/select.h>

#include <algorithm>
#include <cerrno>

namespace qx6634_sae::nQXAPAL000 {

int waitUntilReadable(int first, int second, const timeval* timeout) {
    fd_set readable;
    int result;
    do {
        // select overwrites the set, so every retry must fill it again.
        FD_ZERO(&readable);
        FD_SET(first, &readable);
        FD_SET(second, &readable);
        // Linux select writes the remaining time back, so a copy keeps the caller's timeout intact
        // for a retry.
        timeval remaining = timeout ? *timeout : timeval{};
        result = ::select(std::max(first, second) + 1, &readable, nullptr, nullptr,
                          timeout ? &remaining : nullptr);
    } while (result == -1 && errno == EINTR);
    if (result <= 0)
        return result;
    return (FD_ISSET(first, &readable) ? kFirstReadable : 0) |
           (FD_ISSET(second, &readable) ? kSecondReadable : 0);
}

}  // namespace qx6634_sae::nQXAPAL000
