#pragma once

#include "frameworks/iattr/AccessorInterfaces.h"

namespace midt {

class DependencyEnabledInterface;

// A node's side of a connection to a builder: the tree object that the builder's edges attach to, and the
// value interfaces the builder's accessors keep. All bases are virtual so that an attribute node, which
// offers every side, converts to each interface unambiguously.
class CoercedDependencyRecruiterInterface {
public:
    virtual DependencyEnabledInterface& getDependencyEnabled() = 0;
    virtual ~CoercedDependencyRecruiterInterface() = default;
};

template <typename T>
class CoercedReaderRecruiterInterface : public virtual CoercedDependencyRecruiterInterface {
public:
    virtual iattr::CoercedReaderAccessibleInterface<T>& recruitCoercedReader() = 0;
};

template <typename T>
class CoercedWriterRecruiterInterface : public virtual CoercedReaderRecruiterInterface<T> {
public:
    virtual iattr::CoercedWriterAccessibleInterface<T>& recruitCoercedWriter() = 0;
};

}  // namespace midt
