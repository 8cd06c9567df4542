#pragma once

#include "miivi/iviwrapper/detail/OperationMacros.h"
#include "platform/ivi/ivi.h"

namespace miivi {

// The IVI engine as the plug-in reaches it: one operation per imported engine function, bound to one
// session handle. Operations with a trailing noThrow apply the adapter's status policy (see IviWrapper);
// the others return the engine's result unchanged.
class IviWrapperInterface {
public:
    virtual ~IviWrapperInterface() = default;
    virtual ViSession getSession() const = 0;

#define QX_IVI_OPERATION(policy, handle, name, function, arity) \
    virtual QX_IVI_DECLARE_##policy(name, function, handle, arity) = 0;
#include "miivi/iviwrapper/IviOperations.def"
#undef QX_IVI_OPERATION
};

}  // namespace miivi
