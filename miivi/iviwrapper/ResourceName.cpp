/*
 * Resolves a resource name through the engine, which tells whether it is a logical name and, if
 * so, what it stands for.
 */
#include "miivi/iviwrapper/ResourceName.h"

#include <cstdint>

#include "foundation/qxhtl/NameText.h"

namespace miivi {

ResolvedResource getInfoFromResourceName(const char* resourceName, const char* optionString,
                                         IviWrapperInterface& wrapper) {
    char engineResource[IVI_MAX_RESOURCE_NAME_BUF_SIZE] = {};
    char engineOptions[IVI_MAX_RESOURCE_NAME_BUF_SIZE] = {};
    ViBoolean logical = VI_FALSE;
    // The last argument, noThrow false, makes an engine error throw, so the code below sees only
    // completed lookups.
    wrapper.GetInfoFromResourceName(resourceName, optionString, engineResource, engineOptions, &logical,
                                    false);

    ResolvedResource resolved;
    // The engine's buffers are read only for a logical name; otherwise the caller's own strings
    // are kept. Either name is converted to UTF-8, while options are copied as they are.
    if (logical != VI_FALSE) {
        resolved.resourceName = qxsstutf8::nameInUtf8(engineResource, "resourceName");
        resolved.optionString = engineOptions;
    } else {
        resolved.resourceName = qxsstutf8::nameInUtf8(resourceName, "resourceName");
        // A std::string cannot be built from a null pointer, so null options become empty.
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
