#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config-plugin/atut/Multiton.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/DeviceFactoryInterfaces.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderFactoryInterface.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemServices.h"
#include "foundation/sysapicpp/Item.h"

namespace qxjsonconfig_sae {

// Names the items of every entry of the current configuration, in ascending token order, and makes the
// items of the names asked for. Every item of one token shares the token's diagnostic and firmware
// devices. Nothing is owned; any thread may call.
class ItemFactory final : public sysapicpp::ItemFactory {
public:
    ItemFactory(const ConfigurationServices& services,
                atut::Multiton<DiagnosticDeviceFactoryInterface>& diagnosticDevices,
                atut::Multiton<FirmwareDeviceFactoryInterface>& firmwareDevices,
                PropertyProviderFactoryInterface& providers)
        : services_(services),
          diagnosticDevices_(diagnosticDevices),
          firmwareDevices_(firmwareDevices),
          providers_(providers) {}
    ItemFactory(const ItemFactory&) = delete;
    ItemFactory& operator=(const ItemFactory&) = delete;
    virtual ~ItemFactory() = default;

    std::vector<std::string> getItemNames() override;
    // The items of the names whose entries the configuration holds; a name whose entry is gone, before
    // or while its item is made, is left out. Any other failure fails the call.
    std::vector<sysapicpp::ItemHolder> createItems(const std::vector<std::string>& names) override;

private:
    // The item of the token, or nothing when its entry has left the configuration.
    std::optional<sysapicpp::ItemHolder> createItem(const std::string& token);

    ConfigurationServices services_;
    atut::Multiton<DiagnosticDeviceFactoryInterface>& diagnosticDevices_;
    atut::Multiton<FirmwareDeviceFactoryInterface>& firmwareDevices_;
    PropertyProviderFactoryInterface& providers_;
};

}  // namespace qxjsonconfig_sae
