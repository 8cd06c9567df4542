/*
 * Ties the links between two vertices to the lifetime of an association: constructors add them,
 * destructors take them out. A full edge adds an input link after the base's dependent link and
 * removes it first.
 */
#include "frameworks/midt/dependency/DependencyInterface.h"

#include "frameworks/midt/dependency/Dependency.h"

namespace midt::internal {

DependencyInterface::MarkResolveRequiredAssociation::MarkResolveRequiredAssociation(Dependency& dependent,
                                                                                    Dependency& dependency)
    : dependent_(dependent), dependency_(dependency) {
    dependency_.addDependent(dependent_);
}

DependencyInterface::MarkResolveRequiredAssociation::~MarkResolveRequiredAssociation() {
    // When two associations join the same pair, the list holds the dependent twice and each
    // destructor takes out one occurrence.
    dependency_.removeDependent(dependent_);
}

// When addInput fails, the base's destructor removes the dependent link again.
DependencyInterface::DependencyAssociation::DependencyAssociation(Dependency& dependent,
                                                                  Dependency& dependency)
    : MarkResolveRequiredAssociation(dependent, dependency) {
    dependent_.addInput(dependency_);
}

DependencyInterface::DependencyAssociation::~DependencyAssociation() {
    dependent_.removeInput(dependency_);
}

}  // namespace midt::internal
