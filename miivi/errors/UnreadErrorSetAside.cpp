/*
 * Takes a handle's error information on construction and stores it again on destruction.
 */
#include "miivi/errors/UnreadErrorSetAside.h"

namespace miivi {

UnreadErrorSetAside::UnreadErrorSetAside(IviWrapperInterface& wrapper) : wrapper_(wrapper) {
    // An empty record does not count as taken, so nothing is put back for it.
    taken_ = wrapper_.GetErrorInfo(&primary_, &secondary_, elaboration_, true) == VI_SUCCESS &&
             (primary_ != VI_SUCCESS || secondary_ != VI_SUCCESS || elaboration_[0] != '\0');
}

UnreadErrorSetAside::~UnreadErrorSetAside() {
    if (taken_)
        wrapper_.SetErrorInfo(VI_FALSE, primary_, secondary_, elaboration_, true);
}

}  // namespace miivi
