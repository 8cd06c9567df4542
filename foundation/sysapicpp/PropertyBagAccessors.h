#pragma once

#include <cstdint>
#include <string>

#include "foundation/sysapicpp/PropertyBagHandle.h"

namespace sysapicpp {

// Typed views of an item's property bag, by property group. Each derives virtually from the handle, so a
// composite of several views shares one bag.

inline constexpr std::uint32_t kTagResourceName = 0x101F000;
inline constexpr std::uint32_t kTagProductId = 0x1005000;
inline constexpr std::uint32_t kTagSerialNumber = 0x1007000;
inline constexpr std::uint32_t kTagInterfacePath = 0x1070000;
inline constexpr std::uint32_t kTagModularInstrumentsFlag = 0x10002000;
inline constexpr std::uint32_t kTagRoutingString = 0x1600A000;

class SystemAPIPropertyBagAccessor : public virtual PropertyBagHandle {
public:
    explicit SystemAPIPropertyBagAccessor(const PropertyBagHandle& handle) : PropertyBagHandle(handle) {}

    // The name under which the item is listed; also the key of a search bag.
    std::string getResourceName() const { return getString(kTagResourceName); }
    void setResourceName(const std::string& name) const { setString(kTagResourceName, name); }
    std::uint32_t getProductId() const { return getUInt32(kTagProductId); }
    std::string getSerialNumber() const { return getString(kTagSerialNumber); }
};

class ModularInstrumentsPropertyBagAccessor : public virtual PropertyBagHandle {
public:
    explicit ModularInstrumentsPropertyBagAccessor(const PropertyBagHandle& handle)
        : PropertyBagHandle(handle) {}

    // The kernel driver's device interface of the board.
    std::string getInterfacePath() const { return getString(kTagInterfacePath); }
    bool getModularInstrumentsFlag() const { return getFlag(kTagModularInstrumentsFlag); }
};

class RoutingPropertyBagAccessor : public virtual PropertyBagHandle {
public:
    explicit RoutingPropertyBagAccessor(const PropertyBagHandle& handle) : PropertyBagHandle(handle) {}

    std::string getRoutingString() const { return getString(kTagRoutingString); }
};

template <class First, class Second, class Third>
class CompositePropertyBagAccessor3 : public First, public Second, public Third {
public:
    explicit CompositePropertyBagAccessor3(const PropertyBagHandle& handle)
        : PropertyBagHandle(handle), First(handle), Second(handle), Third(handle) {}
};

// The accessor of the driver's device lookups.
using DeviceAccessor =
    CompositePropertyBagAccessor3<SystemAPIPropertyBagAccessor, ModularInstrumentsPropertyBagAccessor,
                                  RoutingPropertyBagAccessor>;

}  // namespace sysapicpp
