#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "config-plugin/qxjsonconfig/DeviceEntry.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderInterface.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/sysapicpp/ValueProperty.h"

namespace qxjsonconfig_sae {

// One value fixed at construction, answered for every tag of the property's group and written under the
// group's base only. Holds no lock: the value never changes.
template <class Property>
class ConstantPropertyProvider : public ReadOnlyPropertyProvider {
public:
    using ValueType = typename Property::ValueType;

    explicit ConstantPropertyProvider(ValueType value) : value_(std::move(value)) {}

    std::int32_t providesProperty(std::uint32_t tag) override {
        return tagGroup(tag) == Property::kTag ? kProvided : kNotProvided;
    }
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override { Property::write(bag, value_); }

    const ValueType& value() const { return value_; }

private:
    ValueType value_;
};

// A constant read once from a member of the item's device entry, as the JSON type `Json`, and passed
// through a converter. A missing member or one of another JSON type fails the construction with the JSON
// accessor's error; a number out of the type's range with its range error.
template <class Property, const char* kKey, int kLocation, class Json = typename Property::ValueType>
class ConstantDeviceEntryPropertyProvider : public ConstantPropertyProvider<Property> {
public:
    using ValueType = typename Property::ValueType;
    using Converter = std::function<ValueType(const Json&)>;

    explicit ConstantDeviceEntryPropertyProvider(const qxjsonconfig::DeviceEntry& entry)
        : ConstantPropertyProvider<Property>(static_cast<ValueType>(read(entry))) {}
    ConstantDeviceEntryPropertyProvider(const qxjsonconfig::DeviceEntry& entry, const Converter& converter)
        : ConstantPropertyProvider<Property>(converter(read(entry))) {}

private:
    static Json read(const qxjsonconfig::DeviceEntry& entry) {
        return qxjsonlh::getMemberValue<Json>(entry.getJSON(kLocation), kKey);
    }
};

}  // namespace qxjsonconfig_sae
