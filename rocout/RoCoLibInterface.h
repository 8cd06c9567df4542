#pragma once

#include "platform/qxrocoapi/qxrocoapi.h"

namespace qxrocoapi::dynlib {

// The bound routing library: for each entry point in table order, whether it is bound and the call
// itself. Calling an entry point that is not bound is the caller's fault.
class RoCoLibInterface {
public:
    virtual ~RoCoLibInterface() = default;

#define QXROCOAPI_DECLARE_SLOTS(name, Result, parameters, arguments, use) \
    virtual bool name##Available() const = 0;                             \
    virtual Result name parameters = 0;
    QXROCOAPI_ENTRY_POINTS(QXROCOAPI_DECLARE_SLOTS)
#undef QXROCOAPI_DECLARE_SLOTS
};

}  // namespace qxrocoapi::dynlib
