#pragma once

#include <memory>
#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/DiagnosticDeviceInterface.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/FirmwareDeviceInterface.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemServices.h"
#include "foundation/sysapicpp/Item.h"

namespace qxjsonconfig_sae {

// A board as an item of the service: properties through its provider (owned), diagnostics through its
// diagnostic device and firmware requests through its firmware device (both owned by the device
// registries, shared by every item of the token).
//
// Threads: any thread; the provider and the devices lock themselves, and rename holds the locked
// configuration file.
class Item final : public sysapicpp::Item {
public:
    Item(std::string token, const ConfigurationServices& services, DiagnosticDeviceInterface& diagnostics,
         FirmwareDeviceInterface& firmware, std::unique_ptr<CompositePropertyProvider> provider);
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    std::int32_t providesProperty(std::uint32_t tag) override { return provider_->providesProperty(tag); }
    void invalidate() override { provider_->invalidate(); }
    void load() override { provider_->load(); }
    bool requestUpdate(const sysapicpp::TagList& tags) override { return provider_->requestUpdate(tags); }
    // A bag that cannot be allocated throws the integer E_OUTOFMEMORY.
    CQXComPtr<IzySysPropertyBag4> getProperties() override;
    std::string getName() const override;

    // Bit 0 of flags allows displacing another item that holds the alias; its name goes to `otherName`.
    void rename(const std::string& newAlias, std::int32_t flags, std::string& otherName) override;
    void checkProperties(const sysapicpp::PropertyBagHandle& bag, const sysapicpp::TagList& tags,
                         sysapicpp::TagSet& accepted, std::string& text) override;
    void setProperties(const sysapicpp::PropertyBagHandle& bag, const sysapicpp::TagList& tags,
                       std::int32_t& report, std::string& text) override;

    void reset(std::uint32_t mode, std::int32_t& result, std::string& text) override;
    void selfTest(std::uint32_t mode, std::string& text) override;
    void selfCalibrate(std::string& text) override;

    std::string updateFirmware(bool flag, std::uint32_t value) override;
    void updateFirmwareFromImage(const std::string& text1, bool flag, const std::string& text2,
                                 CQXComPtr<IzySysFirmwareImage>& image, bool& result) override;
    void updateFirmwareToVersion(const std::string& text1, bool flag, const std::string& version,
                                 std::int32_t& result) override;
    void firmwareRequest4(const std::string& text) override;
    void firmwareRequest5(std::int32_t& value1, std::int32_t& value2, std::string& text) override;

private:
    // Raises NotImplException unless the firmware device supports updates and `supported` holds.
    void requireFirmware(bool (FirmwareDeviceInterface::*supported)());

    std::string token_;
    ConfigurationServices services_;
    DiagnosticDeviceInterface* diagnostics_;
    FirmwareDeviceInterface* firmware_;
    std::unique_ptr<CompositePropertyProvider> provider_;
};

}  // namespace qxjsonconfig_sae
