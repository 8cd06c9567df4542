#pragma once

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// A handle on one engine attribute holding values of T (ViInt32, ViInt64, ViReal64, ViBoolean, ViSession,
// std::string or ViAddr), reached through an adapter it does not own.
template <class T>
struct AttributeBase {
    AttributeBase(ViAttr attributeId, IviWrapperInterface* attributeWrapper)
        : id(attributeId), wrapper(attributeWrapper) {}
    virtual ~AttributeBase() = default;

    ViAttr id;
    IviWrapperInterface* wrapper;
};

}  // namespace miivi
