#include "platform/ivi/detail/ErrorInfo.h"

namespace iviengine {

void ErrorInfo::set(bool overwrite, ViStatus newPrimary, ViStatus newSecondary,
                    ViConstString newElaboration) {
    const bool replaces = overwrite || primary == VI_SUCCESS || (primary > 0 && newPrimary < 0);
    if (!replaces)
        return;
    primary = newPrimary;
    secondary = newSecondary;
    elaboration = newElaboration ? newElaboration : "";
    if (elaboration.size() >= IVI_MAX_ELABORATION_BUF_SIZE)
        elaboration.resize(IVI_MAX_ELABORATION_BUF_SIZE - 1);
}

ErrorInfo& threadErrorInfo() {
    thread_local ErrorInfo info;
    return info;
}

}  // namespace iviengine
