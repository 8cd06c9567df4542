#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

// The errors that more than one of the expert's operations raise.
namespace qxVelmarQXFgenPlugin {

inline constexpr std::int32_t kErrorInvalidValue = qxerr::errorCode(0x0010);

// clang-format off
// A channel the operation names is not one of the session's active channels.
[[noreturn]] inline void throwInactiveChannel(std::uint32_t channel) {
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt32("kUsageTypeChannelName", channel);
    });
}
// clang-format on

// A lookup of what the tree guarantees found nothing: a fault of this code, named by `what`.
[[noreturn]] inline void throwSoftwareFault(const char* what) {
    QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault",
                [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(what); });
}

}  // namespace qxVelmarQXFgenPlugin
