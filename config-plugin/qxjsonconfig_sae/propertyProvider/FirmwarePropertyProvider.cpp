#include "config-plugin/qxjsonconfig_sae/propertyProvider/FirmwarePropertyProvider.h"

#include <exception>
#include <optional>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"

namespace qxjsonconfig_sae {
namespace {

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
    const bool supported = hasVersion_ && device_.supportsFirmwareUpdate();
    const std::uint32_t supportedNumber = supported ? 1 : 0;
    children_.emplace<ConstantPropertyProvider<FirmwareUpdateSupported>>(supported);
    children_.emplace<ConstantPropertyProvider<FirmwareFixed108D000>>(supportedNumber);
    children_.emplace<ConstantPropertyProvider<FirmwareFixed108E000>>(supportedNumber);
    if (supported) {
        children_.emplace<ConstantPropertyProvider<FirmwareUpdateText>>(device_.getFirmwareUpdateText());
        children_.emplace<ConstantPropertyProvider<FirmwareFixed104C000>>(0);
    }
}

std::int32_t FirmwarePropertyProvider::providesProperty(std::uint32_t tag) {
    if (hasVersion_ && tagGroup(tag) == properties::FirmwareVersion::kTag)
        return kProvided;
    return children_.providesProperty(tag);
}

void FirmwarePropertyProvider::invalidate() {
    const std::lock_guard lock(mutex_);
    loaded_ = false;
}

void FirmwarePropertyProvider::getProperties(const sysapicpp::PropertyBagHandle& bag) {
    children_.getProperties(bag);
    const std::lock_guard lock(mutex_);
    if (hasVersion_ && versionValid_)
        properties::FirmwareVersion::write(bag, version_);
}

void FirmwarePropertyProvider::load() {
    const std::lock_guard lock(mutex_);
    if (loaded_)
        return;
    if (hasVersion_) {
        const std::optional<std::string> version = versionOf(device_);
        version_ = version.value_or(std::string());
        versionValid_ = version.has_value();
    }
    loaded_ = true;
}

}  // namespace qxjsonconfig_sae
