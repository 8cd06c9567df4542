#pragma once

#include <sys/time.h>

namespace qx6634_sae::nQXAPAL000 {

inline constexpr int kFirstReadable = 1;
inline constexpr int kSecondReadable = 2;

// select for readability of two descriptors, restarted with the same timeout when a signal interrupts
// it; no timeout when null. The readable ones as kFirstReadable | kSecondReadable, 0 when the time ran
// out, -1 with errno on failure.
int waitUntilReadable(int first, int second, const timeval* timeout);

}  // namespace qx6634_sae::nQXAPAL000
