#include "miivi/session/ReadersWriterGate.h"

namespace miivi {

ReadersWriterGate::ReadersWriterGate() : writerGate_(1, gateStatus_) {
    nQXAPALS100::tStatus::throwIfError(gateStatus_);
}

void ReadersWriterGate::enterRead() {
    std::lock_guard lock(guard_);
    if (++readerCount_ == 1)
        writerGate_.wait();
}

void ReadersWriterGate::leaveRead() {
    std::lock_guard lock(guard_);
    if (--readerCount_ == 0)
        writerGate_.post();
}

}  // namespace miivi
