/*
 * Connects a vertex's resolve hooks to a separate resolver object: resolving a marked vertex runs
 * the resolver's computation through resolveSelf, then its completion step through finishResolve,
 * which also clears the mark. Tree objects given no resolver share one whose methods do nothing.
 */
#include "frameworks/midt/dependency/DependencyEnabled.h"

#include <utility>

namespace midt {
namespace {

class InertResolver : public ResolverInterface {
public:
    void resolve() override {}
    void onResolved() override {}
    void serialize(SerializeVisitorInterface&) override {}
};

}  // namespace

ResolverInterface& inertResolver() {
    // Never destroyed, so that a tree torn down during static destruction still finds it.
    static auto* const resolver = new InertResolver();
    return *resolver;
}

DependencyEnabled::DependencyEnabled(std::string name, ResolverInterface& resolver)
    : dependency_(std::move(name), resolver) {}

DependencyEnabled::DependencyEnabled(std::string name)
    : DependencyEnabled(std::move(name), inertResolver()) {}

void DependencyEnabled::markResolveRequired(DependencyEnabledInterface& node) {
    node.getDependency().markResolveRequired();
}

DependencyEnabled::DependencyObject::DependencyObject(std::string name, ResolverInterface& resolver)
    : Dependency(std::move(name)), resolver_(&resolver) {}

void DependencyEnabled::DependencyObject::resolveSelf() {
    resolver_->resolve();
}

void DependencyEnabled::DependencyObject::finishResolve() {
    // Comes before the mark is cleared, so when onResolved throws the vertex stays marked and a
    // later resolve does not skip it.
    resolver_->onResolved();
    Dependency::finishResolve();
}

void DependencyEnabled::DependencyObject::serializeSelf(SerializeVisitorInterface& visitor) {
    resolver_->serialize(visitor);
}

}  // namespace midt
