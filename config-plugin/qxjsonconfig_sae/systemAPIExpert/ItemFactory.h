#pragma once

#include "config-plugin/atut/Multiton.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/DeviceFactoryInterfaces.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderFactoryInterface.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemServices.h"
#include "foundation/sysapicpp/Item.h"

namespace qxjsonconfig_sae {

// Names and makes the items of every entry of a fresh snapshot, in ascending token order. Every item of
// one token shares the token's diagnostic and firmware devices. Nothing is owned; any thread may call.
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
    // The names are not consulted: the item cache keeps only the items it does not hold yet.
    std::vector<sysapicpp::ItemHolder> createItems(const std::vector<std::string>& names) override;

private:
    ConfigurationServices services_;
    atut::Multiton<DiagnosticDeviceFactoryInterface>& diagnosticDevices_;
    atut::Multiton<FirmwareDeviceFactoryInterface>& firmwareDevices_;
    PropertyProviderFactoryInterface& providers_;
};

}  // namespace qxjsonconfig_sae
