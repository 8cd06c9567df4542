/*
 * Readers count themselves under a mutex; only the first and last touch the semaphore, which
 * writers take directly.
 */
#include "miivi/session/ReadersWriterGate.h"

#include <new>

namespace miivi {

ReadersWriterGate::ReadersWriterGate() : writerGate_(1, gateStatus_) {
    nQXAPALS100::tStatus::throwIfError(gateStatus_);
}

void ReadersWriterGate::openInForkedChild() {
    new (&guard_) std::recursive_mutex;
    readerCount_ = 0;
    writerGate_.reopenInForkedChild(1);
}

void ReadersWriterGate::enterRead() {
    std::lock_guard lock(guard_);
    // Waits with guard_ held, so later readers queue behind the first.
    if (++readerCount_ == 1)
        writerGate_.wait();
}

void ReadersWriterGate::leaveRead() {
    std::lock_guard lock(guard_);
    if (--readerCount_ == 0)
        writerGate_.post();
}

}  // namespace miivi
