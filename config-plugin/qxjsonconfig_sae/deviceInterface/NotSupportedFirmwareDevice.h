#pragma once

#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/FirmwareDeviceInterface.h"

namespace qxjsonconfig_sae {

// The firmware device of every board of the family: it reports a version (or none) and supports no
// firmware request; a request made anyway raises sysapicpp::NotImplException. Immutable.
class NotSupportedFirmwareDevice : public FirmwareDeviceInterface {
public:
    NotSupportedFirmwareDevice() = default;
    explicit NotSupportedFirmwareDevice(const char* version) : version_(version), hasVersion_(true) {}

    bool hasFirmwareVersion() override;
    std::string getFirmwareVersion() override;
    bool supportsFirmwareUpdate() override;
    std::string getFirmwareUpdateText() override;
    std::string updateFirmware(bool flag, std::uint32_t value) override;
    bool supportsFirmwareImageUpdate() override;
    void updateFirmwareFromImage(const std::string& text1, bool flag, const std::string& text2,
                                 CQXComPtr<IzySysFirmwareImage>& image, bool& result) override;
    bool supportsFirmwareVersionUpdate() override;
    void updateFirmwareToVersion(const std::string& text1, bool flag, const std::string& version) override;
    bool supportsFirmwareRequest4() override;
    void firmwareRequest4(const std::string& text) override;
    void firmwareRequest5(std::int32_t& value1, std::int32_t& value2, std::string& text) override;

private:
    std::string version_;
    bool hasVersion_ = false;
};

}  // namespace qxjsonconfig_sae
