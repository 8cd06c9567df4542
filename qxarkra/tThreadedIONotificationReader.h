#pragma once

#include <cstdint>
#include <functional>

#include "foundation/qxapal/NotificationMessage.h"
#include "foundation/qxapal/tIONotificationReader.h"
#include "foundation/qxapal/tStatus.h"
#include "foundation/qxapal/tThreadController.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Receives (kind, notification key, data, data length, status) of every read that was not a stop.
using tNotificationHandler =
    std::function<void(tNotificationKind kind, std::uint64_t notification, const std::uint8_t* data,
                       std::uint32_t length, nQXAPALS100::tStatus& status)>;

// A notification reader with a thread of its own that hands every notification to a handler until the
// reader is stopped.
//
// Threads: start and destruction belong to the owner; the handler runs on the reader's thread, which
// normal scheduling and this library's thread name. Destruction wakes the thread through the pipe and
// joins it, so no handler call runs after the destructor has returned; the thread is never cancelled.
class tThreadedIONotificationReader : public tIONotificationReader, private iThread {
public:
    static constexpr std::uint64_t kQueueDepth = 16;

    tThreadedIONotificationReader(tNotificationHandler handler, nQXAPALS100::tStatus& status);
    ~tThreadedIONotificationReader() override;

    // Starts the thread; -52008 when its attributes or the thread cannot be created.
    void start(nQXAPALS100::tStatus& status);
    bool isRunning() const { return thread_.isRunning(); }

    void handle(tNotificationKind kind, std::uint64_t notification, const std::uint8_t* data,
                std::uint32_t length, nQXAPALS100::tStatus& status) const;

private:
    void run() override;

    tNotificationHandler handler_;
    tThreadController thread_;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000

namespace qxark {

// The reader thread's body: waits without limit and hands every read to the reader's handler, whatever
// its status, until a stop arrives.
void runNotificationLoop(qxVelmarQXFgenPlugin::nQXAPAL000::tThreadedIONotificationReader& reader);

}  // namespace qxark
