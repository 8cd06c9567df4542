#include "miivi/session/CloseFunction.h"

namespace miivi {

CloseFunction closeFunctionPointer = nullptr;

}  // namespace miivi
