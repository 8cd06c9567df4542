/*
 * Lays out session records for the shared table and checks those found there. buildSessionRecord
 * writes the format that the accessors of SessionInfoView read back, and isWellFormed has to pass
 * before they are used on bytes from the table, as the accessors themselves check no bounds.
 */
#include "qxslid/sessionInformationManager/SessionInfoView.h"

namespace qxslid {
namespace {

template <typename T>
void put(std::vector<std::uint8_t>& record, std::size_t offset, const T& value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}

// The string must begin inside the record and have its zero byte there too, so that reading it as
// a C string never leaves the record. The offset counts from kStrings, not from the start of the
// record.
bool holdsTerminatedString(const std::uint8_t* bytes, std::size_t length, std::size_t offsetField) {
    std::uint32_t offset;
    std::memcpy(&offset, bytes + offsetField, sizeof offset);
    const std::size_t start = sessionRecord::kStrings + static_cast<std::size_t>(offset);
    return start < length && std::memchr(bytes + start, '\0', length - start) != nullptr;
}

}  // namespace

std::vector<std::uint8_t> buildSessionRecord(const SessionDescription& description, const char* resourceName,
                                             const char* groupResourceName) {
    using namespace sessionRecord;
    const char* group = groupResourceName ? groupResourceName : "";
    const std::uint32_t nameLength = static_cast<std::uint32_t>(std::strlen(resourceName) + 1);
    const std::uint32_t groupLength = static_cast<std::uint32_t>(std::strlen(group) + 1);
    // Both lengths count the zero byte: "Dev1" with a null group gives 5 and 1, so the record
    // takes 136 + 5 + 1 = 142 bytes and the group name starts 5 bytes after kStrings.
    std::vector<std::uint8_t> record(kStrings + nameLength + groupLength, 0);
    put(record, kLength, static_cast<std::uint32_t>(record.size()));
    put(record, kDevice, description.device);
    SessionIdentity identity = description.identity;
    // Equality and order of identities ignore this field, so it is written as zero whatever the
    // caller left in it.
    identity.reserved = 0;
    put(record, kIdentity, identity);
    put(record, kLinkedSession, description.linkedSession);
    put(record, kCoexistenceBehavior, description.coexistenceBehavior);
    put(record, kAutoCloseBehavior, description.autoCloseBehavior);
    put(record, kSessionKind, description.sessionKind);
    put(record, kChannels, description.channels);
    put(record, kDeviceChannelCount, description.deviceChannelCount);
    put(record, kPriority, description.priority);
    put(record, kTokens, description.tokens);
    put(record, kResourceNameOffset, std::uint32_t{0});
    put(record, kGroupResourceNameOffset, nameLength);
    std::memcpy(record.data() + kStrings, resourceName, nameLength);
    std::memcpy(record.data() + kStrings + nameLength, group, groupLength);
    return record;
}

bool SessionInfoView::isWellFormed(const std::uint8_t* bytes, std::size_t available) {
    if (available < sessionRecord::kStrings)
        return false;
    std::uint32_t length;
    std::memcpy(&length, bytes, sizeof length);
    return length >= sessionRecord::kStrings && length <= available &&
           holdsTerminatedString(bytes, length, sessionRecord::kResourceNameOffset) &&
           holdsTerminatedString(bytes, length, sessionRecord::kGroupResourceNameOffset);
}

void setLinkedSession(std::uint8_t* record, std::uint32_t linkedSession) {
    std::memcpy(record + sessionRecord::kLinkedSession, &linkedSession, sizeof linkedSession);
}

}  // namespace qxslid
