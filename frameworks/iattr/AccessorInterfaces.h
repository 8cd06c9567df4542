/*
 * Splits access to an attribute by value and direction: desired is what was asked for, coerced is
 * the value in force. AttributeInterface inherits every view here, so accessors holding different
 * views of one attribute reach the same object.
 */
#pragma once

#include "frameworks/iattr/AuthorshipInfoInterface.h"

// The narrow views of an attribute that the dependency tree's readers and writers take.
namespace iattr {

template <typename T>
class AttributeInterface;

template <typename T>
class AttributeAccessibleInterface {
public:
    virtual AttributeInterface<T>& getAttributeInterface() = 0;
    virtual ~AttributeAccessibleInterface() = default;
};

template <typename T>
class CoercedReaderAccessibleInterface {
public:
    virtual T getCoerced() const = 0;
    virtual ~CoercedReaderAccessibleInterface() = default;
};

template <typename T>
class CoercedWriterAccessibleInterface {
public:
    virtual void setCoerced(const T& value) = 0;
    virtual ~CoercedWriterAccessibleInterface() = default;
};

template <typename T>
class DesiredReaderAccessibleInterface {
public:
    virtual T getDesired() = 0;
    virtual ~DesiredReaderAccessibleInterface() = default;
};

// Reading and authorship come with the write, so a builder can test isSetByUser() before it
// replaces a value.
template <typename T>
class DesiredWriterAccessibleInterface : public DesiredReaderAccessibleInterface<T>,
                                         public virtual AuthorshipInfoInterface {
public:
    virtual void setDesired(const T& value) = 0;
};

template <typename T>
class DefaultInfoInterface {
public:
    virtual T getDefault() const = 0;
    virtual ~DefaultInfoInterface() = default;
};

}  // namespace iattr
