#pragma once

#include <string>

namespace midt {

class Dependency;
class SerializeVisitorInterface;

namespace internal {

// The operations of a vertex of the dependency tree, and the associations that own its edges. Edges are
// never made by hand: an association links two vertices for exactly its own lifetime.
class DependencyInterface {
public:
    class BaseDependencyAssociation;
    class MarkResolveRequiredAssociation;
    class DependencyAssociation;

    virtual ~DependencyInterface() = default;
    // Marks this vertex and, transitively, everything that depends on it.
    virtual void markResolveRequired() = 0;
    // Brings this vertex up to date: its inputs first, in the order the edges were made, then its own
    // computation. Exceptions of the computations pass; what failed stays marked.
    virtual void resolve() = 0;
    virtual void serialize(SerializeVisitorInterface& visitor) = 0;
    virtual const std::string& getName() const = 0;
    virtual bool hasCycle() = 0;
    virtual void setName(const std::string& name) = 0;
};

class DependencyInterface::BaseDependencyAssociation {
public:
    BaseDependencyAssociation() = default;
    BaseDependencyAssociation(const BaseDependencyAssociation&) = delete;
    BaseDependencyAssociation& operator=(const BaseDependencyAssociation&) = delete;
    virtual ~BaseDependencyAssociation() = default;
};

// A resolve trigger: marking `dependency` marks `dependent`, but `dependent` does not wait for `dependency`
// when it resolves.
class DependencyInterface::MarkResolveRequiredAssociation : public BaseDependencyAssociation {
public:
    MarkResolveRequiredAssociation(Dependency& dependent, Dependency& dependency);
    ~MarkResolveRequiredAssociation() override;

protected:
    Dependency& dependent_;
    Dependency& dependency_;
};

// A full edge: `dependent` resolves after `dependency` and is marked when it is.
class DependencyInterface::DependencyAssociation : public MarkResolveRequiredAssociation {
public:
    DependencyAssociation(Dependency& dependent, Dependency& dependency);
    ~DependencyAssociation() override;
};

}  // namespace internal
}  // namespace midt
