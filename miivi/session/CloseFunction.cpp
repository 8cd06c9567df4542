/*
 * Holds the process's one close-function pointer, null until something is stored.
 */
#include "miivi/session/CloseFunction.h"

namespace miivi {

std::atomic<CloseFunction> closeFunctionPointer{nullptr};

}  // namespace miivi
