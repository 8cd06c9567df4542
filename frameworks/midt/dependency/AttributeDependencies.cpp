/*
 * Gives an attribute two vertices that compute nothing themselves: they order the builders that
 * write a value before those that read it. One resolver class serves both, told apart by the kind,
 * and its hook after the resolve clears the dirty flag where it was given one. The same id,
 * channel and kind yield the vertex's name and its report.
 */
#include "frameworks/midt/dependency/AttributeDependencies.h"

#include <utility>

#include "frameworks/midt/dependency/SerializeVisitorInterface.h"

namespace midt::internal {
namespace {

// A kind other than kDesiredValue is named as coerced.
const char* suffixOf(std::int32_t kind) {
    return kind == SerializeVisitorInterface::kDesiredValue ? "::Desired" : "::Coerced";
}

}  // namespace

// Id 12 on channel "0" gives "12@0::Desired"; device-wide, with an empty channel, it gives
// "12::Desired".
std::string attributeVertexName(std::uint32_t attributeId, const std::string& channelName,
                                const char* suffix) {
    std::string name = std::to_string(attributeId);
    if (!channelName.empty())
        name += "@" + channelName;
    return name + suffix;
}

AttributeVertexResolver::AttributeVertexResolver(std::int32_t kind, std::uint32_t attributeId,
                                                 std::string channelName,
                                                 iattr::DirtyableInterface* dirtyable)
    : kind_(kind), attributeId_(attributeId), channelName_(std::move(channelName)), dirtyable_(dirtyable) {}

// Clearing the flag here rather than in resolve() leaves the attribute dirty when the resolve
// fails.
void AttributeVertexResolver::onResolved() {
    if (dirtyable_)
        dirtyable_->setDirty(false);
}

void AttributeVertexResolver::serialize(SerializeVisitorInterface& visitor) {
    visitor.visitAttribute(vertexName(), kind_, attributeId_, channelName_);
}

std::string AttributeVertexResolver::vertexName() const {
    return attributeVertexName(attributeId_, channelName_, suffixOf(kind_));
}

AttributeVertexResolverHolder::AttributeVertexResolverHolder(std::int32_t kind, std::uint32_t attributeId,
                                                             std::string channelName,
                                                             iattr::DirtyableInterface* dirtyable)
    : resolver_(kind, attributeId, std::move(channelName), dirtyable) {}

// The holder base comes first, so `resolver_` is complete when its name is read and its reference
// is passed to the vertex.
AttributeDependency::AttributeDependency(std::int32_t kind, std::uint32_t attributeId,
                                         std::string channelName, iattr::DirtyableInterface* dirtyable)
    : AttributeVertexResolverHolder(kind, attributeId, std::move(channelName), dirtyable),
      DependencyEnabled(resolver_.vertexName(), resolver_) {}

DesiredDependency::DesiredDependency(std::uint32_t attributeId, std::string channelName,
                                     iattr::DirtyableInterface& dirtyable)
    : AttributeDependency(SerializeVisitorInterface::kDesiredValue, attributeId, std::move(channelName),
                          &dirtyable) {}

// Without a dirtyable, resolving the coerced vertex leaves the attribute's dirty flag as it is.
CoercedDependency::CoercedDependency(std::uint32_t attributeId, std::string channelName)
    : AttributeDependency(SerializeVisitorInterface::kCoercedValue, attributeId, std::move(channelName),
                          nullptr) {}

}  // namespace midt::internal
