#include "miivi/iviwrapper/ResourceName.h"

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"

namespace miivi {
namespace {

std::string toUtf8(const char* text) {
    std::string converted;
    if (const std::int32_t err = qxsstutf8::mbsToUtf8(text, false, converted); err < 0)
        QXERR_THROW_FORWARDED(err, qxerr::forwarded::err);
    return converted;
}

}  // namespace

ResolvedResource getInfoFromResourceName(const char* resourceName, const char* optionString,
                                         IviWrapperInterface& wrapper) {
    char engineResource[IVI_MAX_RESOURCE_NAME_BUF_SIZE] = {};
    char engineOptions[IVI_MAX_RESOURCE_NAME_BUF_SIZE] = {};
    ViBoolean logical = VI_FALSE;
    wrapper.GetInfoFromResourceName(resourceName, optionString, engineResource, engineOptions, &logical,
                                    false);

    ResolvedResource resolved;
    if (logical != VI_FALSE) {
        resolved.resourceName = toUtf8(engineResource);
        resolved.optionString = engineOptions;
    } else {
        resolved.resourceName = toUtf8(resourceName);
        resolved.optionString = optionString ? optionString : "";
    }
    resolved.isLogicalName = logical == VI_TRUE;
    return resolved;
}

std::string resolveResourceName(const char* resourceName, IviWrapperInterface& wrapper) {
    if (resourceName == nullptr || *resourceName == '\0')
        return {};
    return getInfoFromResourceName(resourceName, "", wrapper).resourceName;
}

}  // namespace miivi
