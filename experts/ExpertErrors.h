#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// The errors that more than one of the expert's operations raise.
namespace qxVelmarQXFgenPlugin {

inline constexpr std::int32_t kErrorInvalidValue = qxerr::catalogue::ERR_INVALID_VALUE.code;

// A channel the operation names is not one of the session's active channels.
[[noreturn]] inline void throwInactiveChannel(std::uint32_t channel) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt32("kUsageTypeChannelName", channel);
    });
}

// A channel the operation names is none of the session's channels, as the channel-string parser refuses it.
[[noreturn]] inline void throwUnknownChannel(std::int32_t channel) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_UNKNOWN_CHANNEL_NAME,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageString("kUsageTypeChannelName", std::to_string(channel));
                      });
}

// A lookup of what the tree guarantees found nothing: a fault of this code, named by `what`.
[[noreturn]] inline void throwSoftwareFault(const char* what) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                      [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(what); });
}

}  // namespace qxVelmarQXFgenPlugin
