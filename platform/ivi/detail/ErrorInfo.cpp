#include "platform/ivi/detail/ErrorInfo.h"

#include <utility>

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

namespace {

// A thread's error information lives until the thread ends. At process exit the main thread's
// thread_local objects go before every static object, while a driver's static objects may still close
// sessions and report errors: the holder then answers a fresh record rather than a destroyed one.
class ThreadErrorInfo {
public:
    ThreadErrorInfo() = default;
    ThreadErrorInfo(const ThreadErrorInfo&) = delete;
    ThreadErrorInfo& operator=(const ThreadErrorInfo&) = delete;
    ~ThreadErrorInfo() { delete std::exchange(info_, nullptr); }

    ErrorInfo& get() {
        if (info_ == nullptr)
            info_ = new ErrorInfo;
        return *info_;
    }

private:
    ErrorInfo* info_ = nullptr;
};

}  // namespace

ErrorInfo& threadErrorInfo() {
    thread_local ThreadErrorInfo holder;
    return holder.get();
}

}  // namespace iviengine
