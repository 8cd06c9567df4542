#pragma once

#include <string>

#include "platform/ivi/IviTypes.h"

namespace iviengine {

// The engine's text of a status code; null for a code it does not know.
const char* knownErrorMessage(ViStatus status);
// The text of any code: known text, or a description that names the code.
std::string errorMessage(ViStatus status);

}  // namespace iviengine
