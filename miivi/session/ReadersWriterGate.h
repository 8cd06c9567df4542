#pragma once

#include <cstdint>
#include <mutex>

#include "foundation/qxapal/tSemaphore.h"

namespace miivi {

// A readers-writer scheme that prefers readers: readers share the gate as a group (the first one in
// waits for a writer inside, the last one out opens it), a writer holds it alone. A thread already
// reading may enter the read side again; it must not write meanwhile (it would wait forever).
// Any thread. Building it throws when the gate cannot be created.
class ReadersWriterGate {
public:
    ReadersWriterGate();
    ReadersWriterGate(const ReadersWriterGate&) = delete;
    ReadersWriterGate& operator=(const ReadersWriterGate&) = delete;

    void enterRead();
    void leaveRead();
    void enterWrite() { writerGate_.wait(); }
    void leaveWrite() { writerGate_.post(); }

    // Only for a child's fork handler: open, whoever was inside at the fork.
    void openInForkedChild();

    class ReadGuard {
    public:
        explicit ReadGuard(ReadersWriterGate& gate) : gate_(gate) { gate_.enterRead(); }
        ~ReadGuard() { gate_.leaveRead(); }
        ReadGuard(const ReadGuard&) = delete;
        ReadGuard& operator=(const ReadGuard&) = delete;

    private:
        ReadersWriterGate& gate_;
    };

    class WriteGuard {
    public:
        explicit WriteGuard(ReadersWriterGate& gate) : gate_(gate) { gate_.enterWrite(); }
        ~WriteGuard() { gate_.leaveWrite(); }
        WriteGuard(const WriteGuard&) = delete;
        WriteGuard& operator=(const WriteGuard&) = delete;

    private:
        ReadersWriterGate& gate_;
    };

private:
    std::recursive_mutex guard_;  // protects readerCount_
    std::int32_t readerCount_ = 0;
    nQXAPALS100::tStatus gateStatus_;
    qxVelmarQXFgenPlugin::nQXAPAL000::tSemaphore writerGate_;
};

}  // namespace miivi
