#pragma once

#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Gives a node a fixed value once, when built, and is afterwards its only writer in the tree, so the node
// reads that value before any verification. Resolving does nothing.
//
// Thread: that of the tree.
template <typename T>
class DefaultCoercerBuilder : public midt::BuilderBase {
public:
    DefaultCoercerBuilder(midt::Dependency& parent, midt::CoercedWriterRecruiterInterface<T>& output,
                          const T& value)
        : BuilderBase(parent, "Default Coercer Builder"), output_(getDependencyEnabled(), output) {
        output_.set(value);
    }

    void resolve() override {}

private:
    midt::CoercedWriterAccessor<T> output_;
};

}  // namespace qxVelmarQXFgenPlugin
