#pragma once

#include <cstdint>
#include <string>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/ErrorSite.h"
#include "platform/ivi/IviTypes.h"

// The errors that the attribute facades, the container and the exportable-attribute index share.
namespace impexp::detail {

inline constexpr std::int32_t kErrorInvalidAttribute = qxerr::errorCode(0x000C);
inline constexpr std::int32_t kErrorUnknownChannelName = qxerr::errorCode(0x0020);
inline constexpr std::int32_t kErrorAttributeNotValidForChannel = qxerr::errorCode(0x0046);

// A site named by its source path without extension and a fixed line, as statuses report it.
constexpr qxerr::ErrorSite siteAt(const char* file, std::int32_t line, const char* errorConstant) {
    return {file, line, qx::identity::kComponentName, errorConstant};
}

inline constexpr char kInvalidAttributeConstant[] = "(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)";

// 0xBFFA000C with kUsageTypeAttributeId.
[[noreturn]] void throwInvalidAttribute(ViAttr id, const qxerr::ErrorSite& site);
// 0xBFFA9178 with a comment.
[[noreturn]] void throwSoftwareFault(const char* comment, const qxerr::ErrorSite& site);

}  // namespace impexp::detail
