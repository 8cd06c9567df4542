#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qxslid/DeviceInformation.h"
#include "qxslid/SessionBehaviors.h"
#include "qxslid/processChecker/SessionIdentity.h"

namespace qxslid {

inline constexpr std::uint32_t kNoLinkedSession = 0xFFFFFFFF;

enum SessionKind : std::int32_t { kSessionOnChannels = 1, kWholeDeviceReservation = 2 };

// Offsets of a session record in the cross-process table, a binary contract shared with every process
// that loads the driver. Records are packed back to back, so fields are read and written unaligned.
namespace sessionRecord {
inline constexpr std::size_t kLength = 0x00;
inline constexpr std::size_t kDevice = 0x08;
inline constexpr std::size_t kIdentity = 0x18;
inline constexpr std::size_t kLinkedSession = 0x40;
inline constexpr std::size_t kCoexistenceBehavior = 0x48;
inline constexpr std::size_t kAutoCloseBehavior = 0x4C;
inline constexpr std::size_t kSessionKind = 0x50;
inline constexpr std::size_t kChannels = 0x58;
inline constexpr std::size_t kDeviceChannelCount = 0x60;
inline constexpr std::size_t kPriority = 0x68;
inline constexpr std::size_t kTokens = 0x6C;
inline constexpr std::size_t kResourceNameOffset = 0x7C;
inline constexpr std::size_t kGroupResourceNameOffset = 0x80;
inline constexpr std::size_t kStrings = 0x88;
}  // namespace sessionRecord

// Everything a record holds but its strings.
struct SessionDescription {
    DeviceIdentifier device;
    SessionIdentity identity;
    std::uint32_t linkedSession = kNoLinkedSession;
    std::int32_t coexistenceBehavior = kRespectAutoCloseBehavior;
    std::int32_t autoCloseBehavior = kAutoCloseFromSameProcess;
    std::int32_t sessionKind = kSessionOnChannels;
    std::uint64_t channels = 0;
    std::uint64_t deviceChannelCount = 0;
    std::int32_t priority = 0;
    std::array<std::int32_t, 4> tokens{};
};

// A complete record: zero-filled, fields as laid out, then the resource name and the group resource
// name (empty for null), each with its zero byte.
std::vector<std::uint8_t> buildSessionRecord(const SessionDescription& description, const char* resourceName,
                                             const char* groupResourceName);

// A record seen in place in the shared table; valid while the table is locked and until the next append
// or erase. SessionInformationTable hands out only views of records it has checked.
class SessionInfoView {
public:
    explicit SessionInfoView(const std::uint8_t* bytes) : bytes_(bytes) {}

    const std::uint8_t* bytes() const { return bytes_; }
    std::uint32_t length() const { return read<std::uint32_t>(sessionRecord::kLength); }
    DeviceIdentifier device() const { return read<DeviceIdentifier>(sessionRecord::kDevice); }
    SessionIdentity identity() const { return read<SessionIdentity>(sessionRecord::kIdentity); }
    std::uint32_t sessionHandle() const { return read<std::uint32_t>(sessionRecord::kIdentity); }
    std::uint32_t linkedSession() const { return read<std::uint32_t>(sessionRecord::kLinkedSession); }
    std::int32_t coexistenceBehavior() const {
        return read<std::int32_t>(sessionRecord::kCoexistenceBehavior);
    }
    std::int32_t autoCloseBehavior() const { return read<std::int32_t>(sessionRecord::kAutoCloseBehavior); }
    std::int32_t sessionKind() const { return read<std::int32_t>(sessionRecord::kSessionKind); }
    std::uint64_t channels() const { return read<std::uint64_t>(sessionRecord::kChannels); }
    std::uint64_t deviceChannelCount() const {
        return read<std::uint64_t>(sessionRecord::kDeviceChannelCount);
    }
    std::int32_t priority() const { return read<std::int32_t>(sessionRecord::kPriority); }
    std::array<std::int32_t, 4> tokens() const {
        return read<std::array<std::int32_t, 4>>(sessionRecord::kTokens);
    }
    const char* resourceName() const { return stringAt(sessionRecord::kResourceNameOffset); }
    const char* groupResourceName() const { return stringAt(sessionRecord::kGroupResourceNameOffset); }

    // Whether the length and the strings lie inside `available` bytes; what another process wrote is
    // checked before it is used.
    static bool isWellFormed(const std::uint8_t* bytes, std::size_t available);

private:
    template <typename T>
    T read(std::size_t offset) const {
        T value;
        std::memcpy(&value, bytes_ + offset, sizeof value);
        return value;
    }
    const char* stringAt(std::size_t offsetField) const {
        return reinterpret_cast<const char*>(bytes_ + sessionRecord::kStrings +
                                             read<std::uint32_t>(offsetField));
    }

    const std::uint8_t* bytes_;
};

// Writes linkedSession into a record in place.
void setLinkedSession(std::uint8_t* record, std::uint32_t linkedSession);

}  // namespace qxslid
