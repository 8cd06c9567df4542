#pragma once

#include <string>

#include "frameworks/midt/builders/BuilderInterface.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "frameworks/midt/dependency/DependencyOwner.h"
#include "frameworks/midt/dependency/ResolverInterface.h"

namespace midt {

namespace internal {

// Holds a builder's tree object in a base that is built before, and destroyed after, the builder's own
// edges.
class BuilderDependencyHolder {
protected:
    BuilderDependencyHolder(std::string displayName, ResolverInterface& resolver);
    DependencyEnabled dependencyEnabled_;
};

}  // namespace internal

// Base of every builder: one computation of the dependency tree, with its own vertex named by its display
// name ("Output Mode Builder") and a parent vertex (a verification root or another node) that depends on
// it.
//
// A concrete builder implements resolve() once: it answers both BuilderInterface and ResolverInterface, so
// resolving the builder's vertex runs it. It reads and writes only through accessor members, constructed
// from (getDependencyEnabled(), the node's recruiter), whose construction records the edges; resolving
// therefore runs it after everything it reads and before everything that reads what it writes. To report a
// bad combination of values it throws a qxerr::Exception naming the attribute.
//
// Thread: that of the tree. Every node, attribute and parent the builder links to must outlive it.
class BuilderBase : public BuilderInterface,
                    public ResolverInterface,
                    private internal::BuilderDependencyHolder,
                    public DependencyOwner {
public:
    BuilderBase(Dependency& parent, std::string displayName);

    DependencyEnabledInterface& getDependencyEnabled() { return dependencyEnabled_; }
    // Reports the builder as a node of kind kBuilderNode with an empty text.
    void serialize(SerializeVisitorInterface& visitor) override;
    void onResolved() override {}
};

}  // namespace midt
