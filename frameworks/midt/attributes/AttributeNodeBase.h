#pragma once

#include <cstdint>

#include "frameworks/iattr/DirtyableInterface.h"
#include "frameworks/midt/attributes/AttributeRecruiterInterfaces.h"
#include "frameworks/midt/dependency/AttributeDependencies.h"
#include "frameworks/midt/dependency/DependencyOwner.h"

namespace midt {

// The two vertices of an attribute node: the desired value's, on which the builders that read what was
// asked for depend, and the coerced value's, which depends on the desired one and feeds the builders that
// use the value in force.
//
// Thread: that of the tree.
class AttributeNodeBase : public virtual CoercedDependencyRecruiterInterface,
                          public virtual DesiredDependencyRecruiterInterface {
public:
    AttributeNodeBase(const AttributeNodeBase&) = delete;
    AttributeNodeBase& operator=(const AttributeNodeBase&) = delete;
    ~AttributeNodeBase() override;

    // The coerced vertex.
    DependencyEnabledInterface& getDependencyEnabled() override { return coercedDependency_; }
    virtual void markResolveRequiredIfDirty() = 0;
    DependencyEnabledInterface& getDesiredDependency() override { return desiredDependency_; }

protected:
    // `channelName` is "" for a device-wide attribute.
    AttributeNodeBase(std::uint32_t attributeId, const char* channelName,
                      iattr::DirtyableInterface& attribute);

    internal::DesiredDependency& desiredVertex() { return desiredDependency_; }

private:
    internal::DesiredDependency desiredDependency_;
    internal::CoercedDependency coercedDependency_;
    DependencyOwner owner_;  // the coerced vertex depends on the desired one
};

}  // namespace midt
