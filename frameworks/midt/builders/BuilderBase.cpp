/*
 * Joins a builder's vertex to the tree: construction makes the parent depend on it, so resolving
 * the parent runs the builder first.
 */
#include "frameworks/midt/builders/BuilderBase.h"

#include <utility>

#include "frameworks/midt/dependency/SerializeVisitorInterface.h"

namespace midt {

internal::BuilderDependencyHolder::BuilderDependencyHolder(std::string displayName,
                                                           ResolverInterface& resolver)
    : dependencyEnabled_(std::move(displayName), resolver) {}

// `*this` can be handed over this early because the ResolverInterface base, listed ahead of the
// holder, is already built.
BuilderBase::BuilderBase(Dependency& parent, std::string displayName)
    : BuilderDependencyHolder(std::move(displayName), *this) {
    addDependencyFromBareDependent(parent, dependencyEnabled_);
}

void BuilderBase::serialize(SerializeVisitorInterface& visitor) {
    visitor.visitNode(dependencyEnabled_.getName(), SerializeVisitorInterface::kBuilderNode, "");
}

}  // namespace midt
