/*
 * Judges a received message in two stages: whether it is a driver message at all, then whether its
 * kind and payload length are usable. The decoded result is written only after every check has
 * passed, so any other verdict leaves it unchanged.
 */
#include "foundation/qxapal/NotificationMessage.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::uint16_t kLastControlType = 4;
constexpr std::uint32_t kKernelPort = 0;

bool isDriverMessage(const tNotificationMessage& message, std::size_t received, std::uint32_t sourcePort) {
    // The length field must lie between the 16 header bytes and the number of bytes received.
    return sourcePort == kKernelPort && received >= kHeaderSize && message.length >= kHeaderSize &&
           message.length <= received && (message.type == 0 || message.type > kLastControlType);
}

}  // namespace

tMessageVerdict decodeNotification(const tNotificationMessage& message, std::size_t received,
                                   std::uint32_t sourcePort, tDecodedNotification& decoded) {
    if (!isDriverMessage(message, received, sourcePort))
        return tMessageVerdict::kSkip;
    constexpr tNotificationKind kKinds[] = {tNotificationKind::kFirst, tNotificationKind::kSecond};
    if (message.kind < 1 || message.kind > 2)
        return tMessageVerdict::kUnknownKind;
    if (message.payloadLength > tNotificationMessage::kMaxPayload)
        return tMessageVerdict::kBadPayload;
    // Kinds count from 1 in the message, so kind 2 reads index 1, kSecond.
    decoded.kind = kKinds[message.kind - 1];
    decoded.context = message.context;
    decoded.payloadLength = message.payloadLength;
    // This points into the message, so the result is usable only while the message buffer lives
    // unchanged.
    decoded.payload = message.payload;
    return tMessageVerdict::kTaken;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
