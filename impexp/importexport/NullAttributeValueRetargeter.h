#pragma once

#include <boost/noncopyable.hpp>
#include "impexp/importexport/AttributeValueRetargeterInterface.h"

namespace impexp {

// Leaves every value as the document holds it.
template <class T>
class NullAttributeValueRetargeter : public AttributeValueRetargeterInterface<T>, private boost::noncopyable {
public:
    NullAttributeValueRetargeter() = default;

    T retarget(DeviceNameIterator, DeviceNameIterator, DeviceNameIterator, std::string,
               T value) const override {
        return value;
    }
};

}  // namespace impexp
