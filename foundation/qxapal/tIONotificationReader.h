#pragma once

#include <cstdint>

#include "foundation/qxapal/NotificationMessage.h"
#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Receives the kernel driver's notifications on a generic-netlink socket and can be woken to stop.
//
// Threads: waitAndRead runs on one thread (the owner's reader thread); stop may be called from any other
// thread at any time, the wake-up pipe being the only channel they share. Construction and destruction
// must not overlap either. The context that waitAndRead answers is the opaque key given at registration
// (tIONotification::key); the owner looks it up among its own notifications.
class tIONotificationReader {
public:
    static constexpr std::int32_t kWaitForever = -1;

    // The socket's receive buffer holds at least queueDepth + 1 messages; a depth whose buffer size
    // does not fit an int is refused with kErrorInvalidParameter. A failure leaves no socket.
    tIONotificationReader(std::uint64_t queueDepth, nQXAPALS100::tStatus& status);
    virtual ~tIONotificationReader();
    tIONotificationReader(const tIONotificationReader&) = delete;
    tIONotificationReader& operator=(const tIONotificationReader&) = delete;

    // Waits up to `timeoutMilliseconds` (negative: without limit) for a notification or a stop. A
    // notification fills kind, payload (at least 32 bytes) and payloadLength and answers its context; a
    // stop gives kind kStopped, length 0 and answers 0. A timeout records kErrorTimeout.
    virtual std::uint64_t waitAndRead(tNotificationKind& kind, std::uint8_t* payload,
                                      std::uint32_t& payloadLength, nQXAPALS100::tStatus& status,
                                      std::int32_t timeoutMilliseconds);
    // Wakes the current or the next waitAndRead.
    virtual void stop(nQXAPALS100::tStatus& status);

    // The port id that the kernel assigned to the socket (what registrations name).
    std::uint32_t portId() const { return portId_; }

private:
    void openSocket(std::uint64_t queueDepth, nQXAPALS100::tStatus& status);
    // One message if one is waiting; kSkip when none is (or receiving failed, with the code recorded).
    tMessageVerdict receive(tDecodedNotification& decoded, nQXAPALS100::tStatus& status);
    void drainWakeUp(tNotificationKind& kind, std::uint32_t& payloadLength);
    // The channel of simulated kernel messages (KernelNotificationSimulation.h).
    void openSimulatedKernelChannel(nQXAPALS100::tStatus& status);
    tMessageVerdict receiveSimulated(tDecodedNotification& decoded);

    int socket_ = -1;
    std::uint32_t portId_ = 0;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int simulatedRead_ = -1;
    int simulatedWrite_ = -1;
    tNotificationMessage message_{};
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
