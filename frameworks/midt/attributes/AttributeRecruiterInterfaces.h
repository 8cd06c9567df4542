#pragma once

#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/iattr/AccessorInterfaces.h"
#include "frameworks/midt/nodes/RecruiterInterfaces.h"

namespace midt {

// An attribute node's sides, as a builder's attribute accessors take them. All bases are virtual so that
// one attribute node converts to each of them unambiguously.

class DesiredDependencyRecruiterInterface {
public:
    // The attribute's desired-value vertex, to which desired-side edges attach.
    virtual DependencyEnabledInterface& getDesiredDependency() = 0;
    virtual ~DesiredDependencyRecruiterInterface() = default;
};

template <typename T>
class DesiredReaderRecruiterInterface : public virtual DesiredDependencyRecruiterInterface {
public:
    virtual iattr::DesiredReaderAccessibleInterface<T>& recruitDesiredReader() = 0;
};

template <typename T>
class DesiredWriterRecruiterInterface : public virtual DesiredDependencyRecruiterInterface {
public:
    virtual iattr::DesiredWriterAccessibleInterface<T>& recruitDesiredWriter() = 0;
};

// The attribute itself, whose identifier and channel name go into error elaborations.
template <typename T>
class ErrorInfoAttributeRecruiterInterface {
public:
    virtual atat::Attribute<T>& recruitErrorInfo() = 0;
    virtual ~ErrorInfoAttributeRecruiterInterface() = default;
};

template <typename T>
class DesiredReaderAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual DesiredReaderRecruiterInterface<T> {};

template <typename T>
class DesiredWriterAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual DesiredWriterRecruiterInterface<T> {};

template <typename T>
class CoercedReaderAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual CoercedReaderRecruiterInterface<T>,
                                                 public virtual DesiredReaderAttributeRecruiterInterface<T> {
};

template <typename T>
class CoercedWriterAttributeRecruiterInterface : public virtual ErrorInfoAttributeRecruiterInterface<T>,
                                                 public virtual CoercedWriterRecruiterInterface<T>,
                                                 public virtual DesiredReaderAttributeRecruiterInterface<T> {
};

}  // namespace midt
