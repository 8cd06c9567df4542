#pragma once

#include <cstdint>
#include <string>

#include "frameworks/iattr/DirtyableInterface.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "frameworks/midt/dependency/ResolverInterface.h"

namespace midt::internal {

// The computing side of an attribute's value vertex: it reports the attribute and, for the desired value,
// clears the attribute's dirty flag once the vertex has resolved.
class AttributeVertexResolver : public ResolverInterface {
public:
    // `dirtyable` may be null (the coerced value clears nothing).
    AttributeVertexResolver(std::int32_t kind, std::uint32_t attributeId, std::string channelName,
                            iattr::DirtyableInterface* dirtyable);

    void resolve() override {}
    void onResolved() override;
    void serialize(SerializeVisitorInterface& visitor) override;

    std::string vertexName() const;
    std::uint32_t getAttributeId() const { return attributeId_; }
    const std::string& getChannelName() const { return channelName_; }

private:
    const std::int32_t kind_;
    const std::uint32_t attributeId_;
    const std::string channelName_;
    iattr::DirtyableInterface* const dirtyable_;
};

// Holds the resolver so that it is built before the vertex that refers to it.
class AttributeVertexResolverHolder {
protected:
    AttributeVertexResolverHolder(std::int32_t kind, std::uint32_t attributeId, std::string channelName,
                                  iattr::DirtyableInterface* dirtyable);
    AttributeVertexResolver resolver_;
};

// The vertex of one value of an attribute, named "<id>[@<channel>]::Desired" or "::Coerced".
class AttributeDependency : private AttributeVertexResolverHolder, public DependencyEnabled {
public:
    std::uint32_t getAttributeId() const { return resolver_.getAttributeId(); }
    const std::string& getChannelName() const { return resolver_.getChannelName(); }

protected:
    AttributeDependency(std::int32_t kind, std::uint32_t attributeId, std::string channelName,
                        iattr::DirtyableInterface* dirtyable);
};

// The vertex of an attribute's desired value; its resolve clears the attribute's dirty flag.
class DesiredDependency : public AttributeDependency {
public:
    // `channelName` is "" for a device-wide attribute.
    DesiredDependency(std::uint32_t attributeId, std::string channelName,
                      iattr::DirtyableInterface& dirtyable);
    // Called by the attribute when it becomes dirty.
    void markResolveRequired() { getDependency().markResolveRequired(); }
};

// The vertex of an attribute's coerced value.
class CoercedDependency : public AttributeDependency {
public:
    CoercedDependency(std::uint32_t attributeId, std::string channelName);
};

// "<id>", then "@<channel>" for a channel attribute, then the suffix.
std::string attributeVertexName(std::uint32_t attributeId, const std::string& channelName,
                                const char* suffix);

}  // namespace midt::internal
