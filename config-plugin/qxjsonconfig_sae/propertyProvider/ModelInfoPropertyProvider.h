#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"

namespace qxjsonconfig_sae {

// The model name, model code and product code of an item, all from the one model number that the device
// entry holds under kKey.
template <const char* kKey, int kLocation>
class ModelInfoPropertyProvider : public ReadOnlyPropertyProvider {
public:
    // `modelName` maps a model number to its full name, empty for a number no model has.
    ModelInfoPropertyProvider(const qxjsonconfig::DeviceEntry& entry,
                              const std::function<std::string(std::uint32_t)>& modelName) {
        children_
            .emplace<ConstantDeviceEntryPropertyProvider<properties::ModelName, kKey, kLocation, unsigned>>(
                entry, modelName);
        children_.emplace<ConstantDeviceEntryPropertyProvider<properties::ModelCode, kKey, kLocation>>(entry);
        children_.emplace<ConstantDeviceEntryPropertyProvider<properties::ProductCode, kKey, kLocation>>(
            entry);
    }

    std::int32_t providesProperty(std::uint32_t tag) override { return children_.providesProperty(tag); }
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override { children_.getProperties(bag); }

private:
    CompositePropertyProvider children_;
};

}  // namespace qxjsonconfig_sae
