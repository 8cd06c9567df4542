#pragma once

#include "foundation/qxerr/Status.h"
#include "rocout/RoCoLibInterface.h"

namespace qxrocoapi::dynlib {

// The routing library's entry points as found in a loaded library, null where a name was missing. The
// table owns nothing.
class RoCoLib final : public RoCoLibInterface {
public:
#define QXROCOAPI_DECLARE_CALLS(name, Result, parameters, arguments, use) \
    bool name##Available() const override {                               \
        return name##_ != nullptr;                                        \
    }                                                                     \
    Result name parameters override {                                     \
        return name##_ arguments;                                         \
    }
    QXROCOAPI_ENTRY_POINTS(QXROCOAPI_DECLARE_CALLS)
#undef QXROCOAPI_DECLARE_CALLS

private:
    friend void bindEntryPoints(void* library, RoCoLib& table, qxerr::Status& status, const char* prefix,
                                const char* suffix);

#define QXROCOAPI_DECLARE_POINTER(name, Result, parameters, arguments, use) \
    Result(*name##_) parameters = nullptr;
    QXROCOAPI_ENTRY_POINTS(QXROCOAPI_DECLARE_POINTER)
#undef QXROCOAPI_DECLARE_POINTER
};

// Resolves every entry point of `library` as prefix + "qxrocoapi_<name>" + suffix into `table`. Does
// nothing when the status already holds an error; otherwise every name is looked up and the first
// failure stays in the status.
void bindEntryPoints(void* library, RoCoLib& table, qxerr::Status& status, const char* prefix,
                     const char* suffix);

}  // namespace qxrocoapi::dynlib
