/*
 * Publishes what the device says about firmware updates as constant children fixed at
 * construction, and keeps the firmware version as the one value that is read again later.
 * readValues fetches the version and writeValues puts it in the bag only if that read succeeded.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/FirmwarePropertyProvider.h"

#include <exception>
#include <optional>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"

namespace qxjsonconfig_sae {
namespace {

// Turns a failed read into "no value", so that a device error does not reach the caller of
// readValues.
std::optional<std::string> versionOf(FirmwareDeviceInterface& device) {
    try {
        return device.getFirmwareVersion();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

FirmwarePropertyProvider::FirmwarePropertyProvider(FirmwareDeviceInterface& device)
    : device_(device), hasVersion_(device.hasFirmwareVersion()) {
    using namespace properties;
    // A device without a version is not asked about updates and counts as unsupported.
    const bool supported = hasVersion_ && device_.supportsFirmwareUpdate();
    const std::uint32_t supportedNumber = supported ? 1 : 0;
    children().emplace<ConstantPropertyProvider<FirmwareUpdateSupported>>(supported);
    children().emplace<ConstantPropertyProvider<FirmwareFixed108D000>>(supportedNumber);
    children().emplace<ConstantPropertyProvider<FirmwareFixed108E000>>(supportedNumber);
    // Without support these two tags get no child at all. An error while fetching the text fails
    // the construction.
    if (supported) {
        children().emplace<ConstantPropertyProvider<FirmwareUpdateText>>(device_.getFirmwareUpdateText());
        children().emplace<ConstantPropertyProvider<FirmwareFixed104C000>>(0);
    }
}

bool FirmwarePropertyProvider::isOwnTag(std::uint32_t tag) const {
    return hasVersion_ && tagGroup(tag) == properties::FirmwareVersion::kTag;
}

void FirmwarePropertyProvider::writeValues(const sysapicpp::PropertyBagHandle& bag) const {
    if (hasVersion_ && versionValid_)
        properties::FirmwareVersion::write(bag, version_);
}

void FirmwarePropertyProvider::readValues() {
    if (!hasVersion_)
        return;
    const std::optional<std::string> version = versionOf(device_);
    // A failed read also discards the previous version, so an outdated one is not shown.
    version_ = version.value_or(std::string());
    versionValid_ = version.has_value();
}

}  // namespace qxjsonconfig_sae
