#pragma once

#include <string>

#include "platform/ivi/IviTypes.h"

namespace iviengine {

// The error information of a session, or of a thread for handle 0. Guarded by its owner: the session
// lock, or the thread itself.
struct ErrorInfo {
    ViStatus primary = VI_SUCCESS;
    ViStatus secondary = VI_SUCCESS;
    std::string elaboration;

    // Without overwrite, new information is kept only over none or as an error over a warning.
    void set(bool overwrite, ViStatus newPrimary, ViStatus newSecondary, ViConstString newElaboration);
    void clear() { *this = ErrorInfo{}; }
};

// The error information of handle 0 (and of handles the engine does not know) for the calling thread.
ErrorInfo& threadErrorInfo();

}  // namespace iviengine
