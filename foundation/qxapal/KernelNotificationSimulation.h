#pragma once

#include <cstdint>

#include "foundation/qxapal/NotificationMessage.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// The kernel's end of the notification sockets, for simulated devices. A simulated kernel driver cannot
// send from netlink port 0 (only the kernel can), so every notification reader also listens on a local
// channel that this table reaches by the reader's port id; what arrives there counts as sent by the
// kernel. Only code inside the process can write to the channel.
//
// Any thread may call; one mutex guards the table and is held while a message is written, so a reader
// that detaches (and closes its channel afterwards) is never written to after detach returned.
class KernelNotificationSimulation {
public:
    // Sends `message` to the reader bound to `portId`; false when no reader has that port or the
    // reader's channel is full.
    static bool deliver(std::uint32_t portId, const tNotificationMessage& message);

    // Called by the reader: its channel's sending end for its port, and its removal.
    static void attach(std::uint32_t portId, int descriptor);
    static void detach(std::uint32_t portId);
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
