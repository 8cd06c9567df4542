#pragma once

#include <cstddef>
#include <cstdint>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// A notification of the boards' kernel driver as it arrives on the netlink socket. Binary contract with
// the kernel driver: 72 bytes, little-endian.
struct tNotificationMessage {
    static constexpr std::size_t kMaxPayload = 32;

    std::uint32_t length;  // netlink header
    std::uint16_t type;
    std::uint8_t headerRest[10];
    std::uint8_t reserved[6];
    std::uint16_t kind;  // 1 or 2
    std::uint64_t context;
    std::uint32_t payloadLength;
    std::uint8_t payload[kMaxPayload];
    std::uint32_t trailing;
};

static_assert(sizeof(tNotificationMessage) == 72);
static_assert(offsetof(tNotificationMessage, type) == 4);
static_assert(offsetof(tNotificationMessage, reserved) == 16);
static_assert(offsetof(tNotificationMessage, kind) == 22);
static_assert(offsetof(tNotificationMessage, context) == 24);
static_assert(offsetof(tNotificationMessage, payloadLength) == 32);
static_assert(offsetof(tNotificationMessage, payload) == 36);

// What the reader hands on. kStopped comes from stop, not from the kernel driver.
enum class tNotificationKind : std::uint32_t { kFirst = 0, kSecond = 1, kStopped = 2 };

// The registration request of a notification (input of kRegisterNotificationRequest). Binary contract
// with the kernel driver: 16 bytes.
struct tNotificationRegistration {
    std::uint64_t context;
    std::uint32_t portId;
    std::uint32_t cookie;
};

static_assert(sizeof(tNotificationRegistration) == 16);
static_assert(offsetof(tNotificationRegistration, portId) == 8);
static_assert(offsetof(tNotificationRegistration, cookie) == 12);

inline constexpr std::uint32_t kRegisterNotificationRequest = 0x4010FF00;
inline constexpr std::uint32_t kAcknowledgeNotificationRequest = 0xFF01;

// The outcome of looking at one received message.
enum class tMessageVerdict {
    kSkip,         // not a notification of the kernel driver: read the next message
    kTaken,        // kind, context and payload are valid
    kUnknownKind,  // from the kernel driver, but neither kind 1 nor kind 2
    kBadPayload,   // payload length above 32
};

struct tDecodedNotification {
    tNotificationKind kind = tNotificationKind::kFirst;
    std::uint64_t context = 0;
    std::uint32_t payloadLength = 0;
    const std::uint8_t* payload = nullptr;
};

// Judges `received` bytes of `message`, sent from netlink port `sourcePort`. Only the kernel (port 0)
// speaks for the kernel driver: messages of other local sockets are skipped, as are short or
// inconsistent messages and netlink control messages (types 1 to 4).
tMessageVerdict decodeNotification(const tNotificationMessage& message, std::size_t received,
                                   std::uint32_t sourcePort, tDecodedNotification& decoded);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
