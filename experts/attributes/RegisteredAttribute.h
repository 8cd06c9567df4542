#pragma once

#include <cstdint>
#include <exception>

#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/attributeKinds/AttributeContext.h"

namespace qxVelmarQXFgenPlugin {

// A plain attribute (not a tree node) that enters the context's registry when built and leaves it when
// destroyed, so that the registry never holds an attribute that no longer exists. A refused registration
// fails the construction with the registry's error. Null policies mean the shared null policies of T.
template <typename T>
class RegisteredAttribute : public atat::Attribute<T> {
public:
    RegisteredAttribute(const AttributeContext& context, std::uint32_t id, const T& defaultValue,
                        atat::Getter<T>* getter, atat::Setter<T>* setter)
        : atat::Attribute<T>(id, context.channelName, true, defaultValue, nullptr, getter, setter),
          registry_(*context.registry) {
        registry_.addAttribute(*this);
    }

    ~RegisteredAttribute() override {
        try {
            registry_.removeAttribute(*this);
        } catch (const std::exception&) {
        }
    }

private:
    atat::AttributeRegistry& registry_;
};

}  // namespace qxVelmarQXFgenPlugin
