#pragma once

#include <cstdint>
#include <string>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace qxjsonconfig_sae {

// The firmware of a board: its version and the firmware requests of the configuration service. An item
// asks supportsFirmwareUpdate before any request, then the request's own capability.
class FirmwareDeviceInterface {
public:
    virtual ~FirmwareDeviceInterface() = default;
    virtual bool hasFirmwareVersion() = 0;
    virtual std::string getFirmwareVersion() = 0;
    virtual bool supportsFirmwareUpdate() = 0;
    virtual std::string getFirmwareUpdateText() = 0;
    virtual std::string updateFirmware(bool flag, std::uint32_t value) = 0;
    virtual bool supportsFirmwareImageUpdate() = 0;
    virtual void updateFirmwareFromImage(const std::string& text1, bool flag, const std::string& text2,
                                         CQXComPtr<IzySysFirmwareImage>& image, bool& result) = 0;
    virtual bool supportsFirmwareVersionUpdate() = 0;
    virtual void updateFirmwareToVersion(const std::string& text1, bool flag, const std::string& version) = 0;
    virtual bool supportsFirmwareRequest4() = 0;
    virtual void firmwareRequest4(const std::string& text) = 0;
    virtual void firmwareRequest5(std::int32_t& value1, std::int32_t& value2, std::string& text) = 0;
};

}  // namespace qxjsonconfig_sae
