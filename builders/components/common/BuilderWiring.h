#pragma once

#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/dependency/Dependency.h"

// Edges a builder makes besides those of its parent and its accessors; they live as long as the builder.
namespace qxVelmarQXFgenPlugin {

// Resolving `root` also runs the builder.
inline void hangAlsoUnder(midt::BuilderBase& builder, midt::Dependency& root) {
    builder.addDependencyFromBareDependent(root, builder.getDependencyEnabled());
}

// A change that `node` signals (an engine table's) marks the builder.
inline void dependOn(midt::BuilderBase& builder, midt::DependencyEnabledInterface& node) {
    builder.addDependency(builder.getDependencyEnabled(), node);
}

}  // namespace qxVelmarQXFgenPlugin
