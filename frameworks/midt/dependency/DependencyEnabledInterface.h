#pragma once

#include <string>

namespace midt {

class Dependency;
class ResolverInterface;

// A tree object: something that embeds one vertex of the dependency tree.
class DependencyEnabledInterface {
public:
    // The vertex's name.
    virtual const std::string& getName() const = 0;
    // Brings the object's vertex up to date (Dependency::resolve).
    virtual void resolve() = 0;
    virtual ~DependencyEnabledInterface() = default;
    virtual Dependency& getDependency() = 0;
    virtual ResolverInterface& getResolver() = 0;
};

}  // namespace midt
