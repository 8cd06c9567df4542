#pragma once

#include <cstdint>
#include <string>

#include "foundation/sysapicpp/PropertyBagHandle.h"

namespace sysapicpp {

// The bag write of each value type a property may have.
inline void setValue(const PropertyBagHandle& bag, std::uint32_t tag, bool value) {
    bag.setBool(tag, value);
}
inline void setValue(const PropertyBagHandle& bag, std::uint32_t tag, std::int32_t value) {
    bag.setInt32(tag, value);
}
inline void setValue(const PropertyBagHandle& bag, std::uint32_t tag, std::uint32_t value) {
    bag.setUInt32(tag, value);
}
inline void setValue(const PropertyBagHandle& bag, std::uint32_t tag, double value) {
    bag.setDouble(tag, value);
}
inline void setValue(const PropertyBagHandle& bag, std::uint32_t tag, const GUID& value) {
    bag.setGuid(tag, value);
}
inline void setValue(const PropertyBagHandle& bag, std::uint32_t tag, const std::string& value) {
    bag.setString(tag, value);
}

// A property of the service: the base of its tag group and the one value type it is always written with.
template <std::uint32_t kTagBase, class T>
struct ValueProperty {
    static constexpr std::uint32_t kTag = kTagBase;
    using ValueType = T;

    static void write(const PropertyBagHandle& bag, const T& value) { setValue(bag, kTag, value); }
};

}  // namespace sysapicpp
