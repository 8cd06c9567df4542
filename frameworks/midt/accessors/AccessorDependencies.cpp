/*
 * Turns a builder's accesses into tree edges; addDependency takes the dependent first, so a read
 * and a write pass the same pair in opposite order.
 */
#include "frameworks/midt/accessors/AccessorDependencies.h"

namespace midt::internal {

ReadAccessorDependency::ReadAccessorDependency(DependencyEnabledInterface& builder,
                                               DependencyEnabledInterface& node) {
    addDependency(builder, node);
}

WriteAccessorDependency::WriteAccessorDependency(DependencyEnabledInterface& builder,
                                                 DependencyEnabledInterface& node) {
    addDependency(node, builder);
}

DesiredWriteAccessorDependency::DesiredWriteAccessorDependency(DependencyEnabledInterface& builder,
                                                               DependencyEnabledInterface& desired)
    : WriteAccessorDependency(builder, desired) {
    // An association, not a second dependency: the desired vertex already depends on the builder,
    // and the reverse edge would close a cycle.
    addMarkResolveRequiredAssociation(desired, builder);
}

}  // namespace midt::internal
