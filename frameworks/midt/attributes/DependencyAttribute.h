#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/midt/attributes/DependencyNode.h"

namespace midt {

// An attribute of a session as a node of its dependency tree. It creates the attribute (default, desired and
// coerced values all the default; dirty), registers it under (id, channel name) in the session's registry,
// and gives it a desired and a coerced vertex. Every later change of the attribute's desired value marks the
// desired vertex and everything downstream.
//
// Null policies mean the shared null policies of T. A duplicate key fails construction with the registry's
// error and leaves the registry as it was. Destruction unregisters the attribute, swallowing a failure.
//
// Thread: that of the tree. The registry must outlive the node; every builder attached to the node must be
// destroyed before it.
template <typename T>
class DependencyAttribute : public internal::DependencyNode<T> {
public:
    // `channelName` null or "" for a device-wide attribute.
    DependencyAttribute(std::uint32_t id, const char* channelName, atat::AttributeRegistry& registry,
                        const T& defaultValue, atat::Getter<T>* getter, atat::Setter<T>* setter)
        : DependencyAttribute(id, channelName, registry, defaultValue, nullptr, getter, setter) {}

    DependencyAttribute(std::uint32_t id, const char* channelName, atat::AttributeRegistry& registry,
                        const T& defaultValue, atat::Range<T>* range, atat::Getter<T>* getter,
                        atat::Setter<T>* setter)
        : internal::DependencyNode<T>(std::make_unique<internal::AttributeWrapper<T>>(
              id, channelName, defaultValue, range, getter, setter)),
          registry_(registry) {
        // Registered last, so that nothing can fail after the registry holds the attribute.
        registry_.addAttribute(this->ownedAttribute());
    }

    ~DependencyAttribute() override {
        try {
            registry_.removeAttribute(this->ownedAttribute());
        } catch (const std::exception&) {
        }
    }

private:
    atat::AttributeRegistry& registry_;
};

}  // namespace midt
