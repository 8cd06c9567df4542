#pragma once

#include <string>

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// What the engine makes of a resource name that may be an IVI logical name.
struct ResolvedResource {
    std::string resourceName;  // UTF-8
    std::string optionString;
    bool isLogicalName = false;
};

// Resolves through the engine: a logical name gives the engine's resource name and option string, any
// other name itself and the caller's options. Engine errors and failed conversions throw.
ResolvedResource getInfoFromResourceName(const char* resourceName, const char* optionString,
                                         IviWrapperInterface& wrapper);

// The resolved resource name; "" for a null or empty name, without asking the engine.
std::string resolveResourceName(const char* resourceName, IviWrapperInterface& wrapper);

}  // namespace miivi
