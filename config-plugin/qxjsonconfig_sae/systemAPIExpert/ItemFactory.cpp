#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemFactory.h"

#include <memory>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/Item.h"

namespace qxjsonconfig_sae {

std::vector<std::string> ItemFactory::getItemNames() {
    const std::unique_ptr<qxjsonconfig::ConfigurationData> snapshot(services_.configuration.snapshot());
    std::vector<std::string> names;
    for (const auto& [token, entry] : snapshot->deviceEntries())
        names.push_back(itemNameFromToken(token));
    return names;
}

std::vector<sysapicpp::ItemHolder> ItemFactory::createItems(const std::vector<std::string>&) {
    const std::unique_ptr<qxjsonconfig::ConfigurationData> snapshot(services_.configuration.snapshot());
    std::vector<sysapicpp::ItemHolder> items;
    for (const auto& [token, entry] : snapshot->deviceEntries()) {
        std::unique_ptr<CompositePropertyProvider> provider =
            providers_.createPropertyProvider(token.c_str());
        DiagnosticDeviceInterface& diagnostics = *diagnosticDevices_.get(token.c_str());
        FirmwareDeviceInterface& firmware = *firmwareDevices_.get(token.c_str());
        items.push_back(sysapicpp::SharedPtrHelper<sysapicpp::Item>::create(
            std::make_shared<Item>(token, services_, diagnostics, firmware, std::move(provider))));
    }
    return items;
}

}  // namespace qxjsonconfig_sae
