/*
 * Counts with bytes in a FIFO: a post writes one byte and a wait reads one. The constructor makes
 * the descriptor non-blocking, so a waiter sleeps in poll and not in read. timedWait alternates
 * between take, which tries for a byte, and poll, until a byte is taken, the deadline passes or
 * poll reports a failure.
 */
#include "foundation/qxapal/tPipeSemaphore.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/detail/SystemCalls.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Another holder of the FIFO may take the count that woke this one: waits read without blocking.
tPipeSemaphore::tPipeSemaphore(int descriptor) : descriptor_(descriptor) {
    if (descriptor_ >= 0)
        (void)::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
}

tPipeSemaphore::~tPipeSemaphore() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void tPipeSemaphore::post() {
    const char count = 1;
    if (descriptor_ >= 0)
        (void)detail::retryingAfterSignal([&] { return ::write(descriptor_, &count, 1); });
}

void tPipeSemaphore::wait() {
    nQXAPALS100::tStatus unreported;
    timedWait(kWaitForever, unreported);
}

bool tPipeSemaphore::timedWait(std::uint64_t milliseconds, nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return false;
    const bool forever = milliseconds == kWaitForever;
    // Fixed once on the steady clock, so signals, lost races and wall-clock changes do not
    // lengthen the wait.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
    while (descriptor_ >= 0) {
        // Tried before the time is looked at, so a wait of 0 still takes a count that is already
        // there.
        if (take())
            return true;
        const int timeout = forever ? -1 : detail::pollMillisecondsUntil(deadline);
        if (timeout == 0) {
            QXAPAL_SET_CODE(status, kErrorTimeout);
            return false;
        }
        pollfd readable{descriptor_, POLLIN, 0};
        const int ready = ::poll(&readable, 1, timeout);
        if ((ready < 0 && errno != EINTR) || (ready > 0 && (readable.revents & (POLLERR | POLLNVAL))))
            break;
    }
    QXAPAL_SET_CODE(status, kErrorSynchronization);
    return false;
}

bool tPipeSemaphore::take() {
    char count;
    // An empty pipe gives -1 with EAGAIN, which counts as nothing taken.
    return detail::retryingAfterSignal([&] { return ::read(descriptor_, &count, 1); }) == 1;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
