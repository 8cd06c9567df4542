#pragma once

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// The error information of a handle that nobody has read yet, taken away for the length of one call and
// put back after it, so that what the call reads back from the handle's error information is its own
// failure. Put back without overwriting: a failure of the call that is still unread stays first, as the
// engine keeps the first of two errors.
//
// Thread: the one that makes the call; for handle 0 the information is that thread's own.
class UnreadErrorSetAside {
public:
    explicit UnreadErrorSetAside(IviWrapperInterface& wrapper);
    ~UnreadErrorSetAside();
    UnreadErrorSetAside(const UnreadErrorSetAside&) = delete;
    UnreadErrorSetAside& operator=(const UnreadErrorSetAside&) = delete;

private:
    IviWrapperInterface& wrapper_;
    bool taken_ = false;
    ViStatus primary_ = VI_SUCCESS;
    ViStatus secondary_ = VI_SUCCESS;
    ViChar elaboration_[IVI_MAX_ELABORATION_BUF_SIZE] = {};
};

}  // namespace miivi
