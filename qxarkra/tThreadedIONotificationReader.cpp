/*
 * Gives a notification reader its own thread. start passes the object to the thread controller as
 * an iThread, run enters the loop, and the loop alternates between waitAndRead and handle until a
 * stop is read.
 */
#include "qxarkra/tThreadedIONotificationReader.h"

#include <utility>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

tThreadedIONotificationReader::tThreadedIONotificationReader(tNotificationHandler handler,
                                                             nQXAPALS100::tStatus& status)
    : tIONotificationReader(kQueueDepth, status), handler_(std::move(handler)) {}

tThreadedIONotificationReader::~tThreadedIONotificationReader() {
    // The stop has to come before the join: the loop waits without a time limit, so a join alone
    // could block for good. Joining in the destructor's body also keeps handler_ alive for as long
    // as the thread can call it.
    if (thread_.isRunning()) {
        nQXAPALS100::tStatus ignored;
        stop(ignored);
        thread_.join();
    }
}

void tThreadedIONotificationReader::start(nQXAPALS100::tStatus& status) {
    thread_.start(this, status);
}

void tThreadedIONotificationReader::handle(tNotificationKind kind, std::uint64_t notification,
                                           const std::uint8_t* data, std::uint32_t length,
                                           nQXAPALS100::tStatus& status) const {
    // Calling an empty std::function would throw, so without a handler the notification is
    // dropped.
    if (handler_)
        handler_(kind, notification, data, length, status);
}

void tThreadedIONotificationReader::run() {
    qxark::runNotificationLoop(*this);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000

namespace qxark {

void runNotificationLoop(qxVelmarQXFgenPlugin::nQXAPAL000::tThreadedIONotificationReader& reader) {
    using qxVelmarQXFgenPlugin::nQXAPAL000::tIONotificationReader;
    using qxVelmarQXFgenPlugin::nQXAPAL000::tNotificationKind;
    using qxVelmarQXFgenPlugin::nQXAPAL000::tNotificationMessage;
    for (;;) {
        // Status, buffer and length are fresh on each turn, so an error from one read or handler
        // call does not leak into the next.
        nQXAPALS100::tStatus status;
        std::uint8_t data[tNotificationMessage::kMaxPayload] = {};
        std::uint32_t length = 0;
        tNotificationKind kind = tNotificationKind::kFirst;
        const std::uint64_t notification =
            reader.waitAndRead(kind, data, length, status, tIONotificationReader::kWaitForever);
        // A stop that carries a fatal status does not end the loop; it goes to the handler like
        // other reads.
        if (kind == tNotificationKind::kStopped && status.isNotFatal())
            return;
        reader.handle(kind, notification, data, length, status);
    }
}

}  // namespace qxark
