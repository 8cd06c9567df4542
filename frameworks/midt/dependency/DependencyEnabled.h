#pragma once

#include <string>

#include "frameworks/midt/dependency/Dependency.h"
#include "frameworks/midt/dependency/DependencyEnabledInterface.h"
#include "frameworks/midt/dependency/ResolverInterface.h"

namespace midt {

// The common tree object: a named vertex whose computation is a resolver's. The resolver is a separate
// object (often the enclosing one) rather than a base, so that resolve() here always means "bring the vertex
// up to date" and a computation called resolve() elsewhere cannot replace it; resolve is final for that
// reason.
//
// The resolver is not owned and must outlive this object; it is not used during construction, so an
// enclosing object may pass itself or one of its members. Thread: that of the tree (see Dependency).
class DependencyEnabled : public DependencyEnabledInterface {
public:
    DependencyEnabled(std::string name, ResolverInterface& resolver);
    // A tree object that computes nothing and reports nothing.
    explicit DependencyEnabled(std::string name);

    const std::string& getName() const final { return dependency_.getName(); }
    void resolve() final { dependency_.resolve(); }
    Dependency& getDependency() final { return dependency_; }
    ResolverInterface& getResolver() final { return dependency_.getResolver(); }

    // Marks any tree object, and everything that depends on it, as needing resolution.
    static void markResolveRequired(DependencyEnabledInterface& node);

    // The vertex, whose hooks run the resolver.
    class DependencyObject : public Dependency {
    public:
        DependencyObject(std::string name, ResolverInterface& resolver);
        ResolverInterface& getResolver() const { return *resolver_; }

    protected:
        void resolveSelf() override;
        void finishResolve() override;
        void serializeSelf(SerializeVisitorInterface& visitor) override;

    private:
        ResolverInterface* resolver_;
    };

private:
    DependencyObject dependency_;
};

// The resolver of a tree object that computes nothing and reports nothing: value nodes, plain vertices.
ResolverInterface& inertResolver();

}  // namespace midt
