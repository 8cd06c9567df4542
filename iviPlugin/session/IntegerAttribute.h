#pragma once

#include <cstdint>
#include <type_traits>

#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/enums/AnalogPath.h"
#include "frameworks/enums/IdleBehavior.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/SampleClockMode.h"
#include "frameworks/enums/TerminalConfiguration.h"
#include "frameworks/enums/TriggerEdge.h"
#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"
#include "frameworks/enums/WaitBehavior.h"
#include "frameworks/enums/WfmType.h"
#include "iviPlugin/session/AttributeCastCache.h"

namespace qxVelmarQXFgenPlugin {

// An attribute the public functions read and write as a 32-bit integer: one of type int, or one of an
// enumeration type by the enumeration's integer value. A view; the attribute stays the registry's.
class IntegerAttribute {
public:
    IntegerAttribute() = default;
    template <class T>
    explicit IntegerAttribute(iattr::PublicAPIAttributeInterface<T>& attribute)
        : attribute_(&attribute),
          get_([](void* a) {
              return static_cast<int>(static_cast<iattr::PublicAPIAttributeInterface<T>*>(a)->get());
          }),
          getDesired_([](void* a) {
              return static_cast<int>(static_cast<iattr::PublicAPIAttributeInterface<T>*>(a)->getDesired());
          }),
          set_([](void* a, int value) {
              static_cast<iattr::PublicAPIAttributeInterface<T>*>(a)->set(static_cast<T>(value));
          }) {}

    int get() { return get_(attribute_); }
    int getDesired() { return getDesired_(attribute_); }
    void set(int value) { set_(attribute_, value); }
    // False for a default-made one, which views no attribute.
    explicit operator bool() const { return attribute_ != nullptr; }

private:
    void* attribute_ = nullptr;
    int (*get_)(void*) = nullptr;
    int (*getDesired_)(void*) = nullptr;
    void (*set_)(void*, int) = nullptr;
};

namespace integerAttribute {

template <class... Types>
IntegerAttribute view(iattr::AttributeBaseInterface& attribute) {
    IntegerAttribute found;
    const auto tryType = [&]<class T>(std::type_identity<T>) {
        if (auto* typed = dynamic_cast<iattr::PublicAPIAttributeInterface<T>*>(&attribute))
            found = IntegerAttribute(*typed);
        return static_cast<bool>(found);
    };
    (tryType(std::type_identity<Types>{}) || ...);
    return found;
}

template <class... Types>
IntegerAttribute find(const atat::AttributeRegistry& registry, std::uint32_t id, const char* channelName) {
    if (const IntegerAttribute found = AttributeCastCache<IntegerAttribute>::find(
            registry.getAttribute(id, channelName), view<Types...>))
        return found;
    // Raises the registry's wrong-type error.
    return IntegerAttribute(findPublicAPIAttribute<int>(registry, id, channelName));
}

}  // namespace integerAttribute

// The attribute of (id, channel name) as an integer; raises the registry's errors (no such attribute, or
// one of another type) as findPublicAPIAttribute does.
inline IntegerAttribute findIntegerAttribute(const atat::AttributeRegistry& registry, std::uint32_t id,
                                             const char* channelName) {
    return integerAttribute::find<int, AnalogPath, IdleBehavior, OutputMode, SampleClockMode,
                                  TerminalConfiguration, TriggerEdge, TriggerMode, TriggerType, WaitBehavior,
                                  WfmType>(registry, id, channelName);
}

}  // namespace qxVelmarQXFgenPlugin
