/*
 * Unloads the held library at destruction, ignoring the result of unload.
 */
#include "foundation/qxdynlib/AutoLib.h"

namespace qxdynlib {

AutoLib::~AutoLib() {
    if (handle_)
        unload(handle_);
}

}  // namespace qxdynlib
