#pragma once

#include <cstdint>
#include <string>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorSite.h"
#include "platform/ivi/IviTypes.h"

// The errors that the attribute facades, the container and the exportable-attribute index share.
namespace impexp::detail {

inline constexpr std::int32_t kErrorInvalidAttribute = qxerr::catalogue::ERR_INVALID_ATTRIBUTE.code;
inline constexpr std::int32_t kErrorUnknownChannelName = qxerr::catalogue::ERR_UNKNOWN_CHANNEL_NAME.code;
inline constexpr std::int32_t kErrorAttributeNotValidForChannel =
    qxerr::catalogue::ERR_ATTR_NOT_VALID_FOR_CHANNEL.code;

// A site named by its source path without extension and a fixed line, as statuses report it, recording the
// text of the entry it raises (one that has a text: an empty one stops the build).
consteval qxerr::ErrorSite siteAt(const char* file, std::int32_t line, const qxerr::CatalogueEntry& entry) {
    if (entry.errorConstant[0] == '\0')
        throw "the entry has no error-constant text";
    return {file, line, qx::identity::kComponentName, entry.errorConstant};
}
// The same for a site that passes on a code it was handed.
consteval qxerr::ErrorSite siteAt(const char* file, std::int32_t line,
                                  const qxerr::ForwardedConstant& forwarded) {
    return {file, line, qx::identity::kComponentName, forwarded.errorConstant};
}

// 0xBFFA000C with kUsageTypeAttributeId.
[[noreturn]] void throwInvalidAttribute(ViAttr id, const qxerr::ErrorSite& site);
// 0xBFFA9178 with a comment.
[[noreturn]] void throwSoftwareFault(const char* comment, const qxerr::ErrorSite& site);

}  // namespace impexp::detail
