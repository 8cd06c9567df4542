#pragma once

#include <cstdint>
#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/FirmwareDeviceInterface.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/LoadedPropertyProvider.h"

namespace qxjsonconfig_sae {

// The item's firmware facts: whether the firmware can be updated (and the update text when it can), fixed
// at construction, and the firmware version, which load reads from the device again after every
// invalidate when the device has one. A failed version read is not reported: the version is then left
// out until a later load gets it. Any thread; the mutex guards the version and is held during its read.
class FirmwarePropertyProvider : public LoadedPropertyProvider {
public:
    // The device must outlive the provider; errors of its support queries fail the construction.
    explicit FirmwarePropertyProvider(FirmwareDeviceInterface& device);

private:
    bool isOwnTag(std::uint32_t tag) const override;
    void readValues() override;
    void writeValues(const sysapicpp::PropertyBagHandle& bag) const override;

    FirmwareDeviceInterface& device_;
    bool hasVersion_;
    std::string version_;
    bool versionValid_ = false;
};

}  // namespace qxjsonconfig_sae
