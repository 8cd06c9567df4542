#pragma once

#include <memory>
#include <vector>

#include "frameworks/midt/dependency/DependencyInterface.h"

namespace midt {

class Dependency;
class DependencyEnabledInterface;

// Owns the associations, and so the edges, that it made; destroying the owner removes them, first made
// first. Builders and accessors are owners, so the tree is wired by their constructors and unwired by their
// destructors.
//
// Thread: that of the tree (see Dependency).
class DependencyOwner {
public:
    DependencyOwner() = default;
    DependencyOwner(const DependencyOwner&) = delete;
    DependencyOwner& operator=(const DependencyOwner&) = delete;
    virtual ~DependencyOwner();

    // A full edge: `dependent` depends on `dependency`.
    void addDependency(DependencyEnabledInterface& dependent, DependencyEnabledInterface& dependency);
    void addDependencyFromBareDependent(Dependency& dependent, DependencyEnabledInterface& dependency);
    void addDependencyOnBareDependency(DependencyEnabledInterface& dependent, Dependency& dependency);
    // A resolve trigger: marking `trigger` marks `marked`.
    void addMarkResolveRequiredAssociation(DependencyEnabledInterface& trigger,
                                           DependencyEnabledInterface& marked);

private:
    using Association = internal::DependencyInterface::BaseDependencyAssociation;

    void keep(std::unique_ptr<Association> association);
    void addEdge(Dependency& dependent, Dependency& dependency);

    std::vector<std::unique_ptr<Association>> associations_;
};

}  // namespace midt
