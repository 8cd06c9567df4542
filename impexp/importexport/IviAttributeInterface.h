#pragma once

#include <string>

#include "impexp/importexport/AttributeKey.h"

namespace impexp {

// One attribute value, whatever its type: of a live session or of a document. A facade whose type code
// is c is always the IviAttributeInterface<T> of the T of c (IviValueTypes.def).
class IviAttributeBaseInterface {
public:
    virtual ~IviAttributeBaseInterface() = default;
    virtual AttributeKey getKey() const = 0;
    virtual std::string getName() const = 0;
    virtual ViInt32 getType() const = 0;
    virtual bool wasSetByUser() const = 0;
};

template <class T>
class IviAttributeInterface : public IviAttributeBaseInterface {
public:
    virtual T getValue() const = 0;
    virtual void setValue(const T& value) = 0;
};

}  // namespace impexp
