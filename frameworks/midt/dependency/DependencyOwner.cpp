/*
 * Creates associations between vertices and stores them, so that the links last as long as the
 * owner. Tree objects are first reduced to their vertices; full edges then go through addEdge,
 * while triggers are built directly.
 */
#include "frameworks/midt/dependency/DependencyOwner.h"

#include <utility>

#include "frameworks/midt/dependency/Dependency.h"
#include "frameworks/midt/dependency/DependencyEnabledInterface.h"

namespace midt {

DependencyOwner::~DependencyOwner() {
    // Reset from the front explicitly, since the vector's own destructor promises no order for its
    // elements.
    for (auto& association : associations_)
        association.reset();
}

// An association that cannot be stored is deleted again, which removes its links.
void DependencyOwner::keep(std::unique_ptr<Association> association) {
    associations_.push_back(std::move(association));
}

void DependencyOwner::addEdge(Dependency& dependent, Dependency& dependency) {
    // The vertices are linked as soon as the association is constructed, before keep stores it.
    keep(std::make_unique<internal::DependencyInterface::DependencyAssociation>(dependent, dependency));
}

void DependencyOwner::addDependency(DependencyEnabledInterface& dependent,
                                    DependencyEnabledInterface& dependency) {
    addEdge(dependent.getDependency(), dependency.getDependency());
}

void DependencyOwner::addDependencyFromBareDependent(Dependency& dependent,
                                                     DependencyEnabledInterface& dependency) {
    addEdge(dependent, dependency.getDependency());
}

void DependencyOwner::addDependencyOnBareDependency(DependencyEnabledInterface& dependent,
                                                    Dependency& dependency) {
    addEdge(dependent.getDependency(), dependency);
}

// The association takes the dependent first, so the arguments swap: with trigger A and marked B, B
// joins A's dependents, but A does not become an input of B.
void DependencyOwner::addMarkResolveRequiredAssociation(DependencyEnabledInterface& trigger,
                                                        DependencyEnabledInterface& marked) {
    keep(std::make_unique<internal::DependencyInterface::MarkResolveRequiredAssociation>(
        marked.getDependency(), trigger.getDependency()));
}

}  // namespace midt
