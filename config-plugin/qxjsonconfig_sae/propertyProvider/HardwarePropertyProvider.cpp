/*
 * Reads the board's revision once and its temperature sensors by one of three modes, chosen at
 * construction: no sensors, static sensors read by load, or refreshed sensors read by
 * requestUpdate. Both reading paths go through readSensors, which turns an exception into an empty
 * invalid result, and storeSensors, which replaces the shared list and its validity under the
 * mutex. getProperties then writes the stored list and does not touch the device.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/HardwarePropertyProvider.h"

#include <algorithm>
#include <array>
#include <exception>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"

namespace qxjsonconfig_sae {
namespace {

using namespace properties;
using sysapicpp::PropertyBagHandle;

// The largest index of a sensor group that a bag takes.
constexpr std::uint32_t kLargestSensorIndex = 4094;

// In the order in which a sensor's tags are written and removed.
constexpr std::array<std::uint32_t, 5> kSensorGroups{SensorName::kTag, SensorReading::kTag,
                                                     SensorLowerLimit::kTag, SensorUpperLimit::kTag,
                                                     SensorStatus::kTag};

bool isSensorTag(std::uint32_t tag) {
    // The count must match exactly, the other groups by their base: 0x102E003 masks to 0x102E000,
    // the reading of sensor 3.
    return tag == SensorCount::kTag ||
           std::find(kSensorGroups.begin(), kSensorGroups.end(), tagGroup(tag)) != kSensorGroups.end();
}

std::string revisionOf(HardwareDeviceInterface& device) {
    // This runs in the constructor's initializer list, where an escaping exception would end the
    // construction; an empty revision is kept instead for the provider's whole life.
    try {
        return device.getHardwareRevision();
    } catch (const std::exception&) {
        return {};
    }
}

std::uint32_t sensorTag(std::uint32_t group, std::size_t index) {
    // Clamping before the cast keeps an index beyond 32 bits large; a plain cast would turn
    // 4294967296 into 0 and address the first sensor.
    return PropertyBagHandle::indexedTag(
        group, static_cast<std::uint32_t>(std::min<std::size_t>(index, UINT32_MAX)), kLargestSensorIndex);
}

}  // namespace

// device_ is declared before the members that query it, and members are initialized in declaration
// order, so it must stay ahead of hasSensors_ and hardwareRevision_.
HardwarePropertyProvider::HardwarePropertyProvider(std::unique_ptr<HardwareDeviceInterface> device)
    : device_(std::move(device)),
      hasSensors_(device_->supportsTemperatureSensors()),
      hardwareRevision_(revisionOf(*device_)) {
    provided_ = {HardwareRevision::kTag, HardwareFixed105B000::kTag};
    if (!hasSensors_) {
        mode_ = SensorMode::kNone;
        provided_.insert(SensorCount::kTag);
    } else if (device_->hasStaticTemperatures()) {
        mode_ = SensorMode::kStatic;
        provided_.insert(kSensorGroups.begin(), kSensorGroups.end());
    } else {
        mode_ = SensorMode::kRefreshed;
        providedAfterUpdate_.insert(kSensorGroups.begin(), kSensorGroups.end());
    }
}

std::int32_t HardwarePropertyProvider::providesProperty(std::uint32_t tag) {
    if (provided_.contains(tag))
        return kProvided;
    return providedAfterUpdate_.contains(tag) ? kProvidedAfterUpdate : kNotProvided;
}

void HardwarePropertyProvider::invalidate() {
    const std::lock_guard lock(mutex_);
    loaded_ = false;
}

void HardwarePropertyProvider::load() {
    if (mode_ != SensorMode::kStatic)
        return;
    // The mutex stays held during the device read, so threads that load at the same time cause one
    // read, not several.
    const std::lock_guard lock(mutex_);
    if (loaded_)
        return;
    storeSensors(readSensors());
    // Set after a failed read too, since readSensors does not throw; the next attempt then waits
    // for invalidate.
    loaded_ = true;
}

bool HardwarePropertyProvider::requestUpdate(const PropertyTagList& tags) {
    // An empty tag list, or one without sensor tags, returns here without opening the board.
    if (mode_ != SensorMode::kRefreshed || std::none_of(tags.begin(), tags.end(), isSensorTag))
        return false;
    // Read before locking, so getProperties on another thread can go on with the previous list
    // while the board answers. When two updates overlap, the one that stores last wins.
    auto read = readSensors();
    const std::lock_guard lock(mutex_);
    return storeSensors(std::move(read));
}

std::pair<HardwarePropertyProvider::Sensors, bool> HardwarePropertyProvider::readSensors() {
    try {
        return {device_->getTemperatureSensors(), true};
    } catch (const std::exception&) {
        return {Sensors(), false};
    }
}

bool HardwarePropertyProvider::storeSensors(std::pair<Sensors, bool> read) {
    // List and validity are compared separately. A failure after a valid read of two sensors
    // changes both and gives true; a second failure finds the same empty, invalid state and gives
    // false.
    const bool listChanged = read.first != sensors_;
    if (listChanged)
        sensors_ = std::move(read.first);
    const bool validityChanged = read.second != sensorsValid_;
    sensorsValid_ = read.second;
    return listChanged || validityChanged;
}

void HardwarePropertyProvider::getProperties(const PropertyBagHandle& bag) {
    HardwareRevision::write(bag, hardwareRevision_);
    if (!hasSensors_)
        SensorCount::write(bag, 0);
    HardwareFixed105B000::write(bag, 0);
    const std::lock_guard lock(mutex_);
    if (mode_ != SensorMode::kNone && sensorsValid_)
        writeSensors(bag);
}

void HardwarePropertyProvider::writeSensors(const PropertyBagHandle& bag) const {
    // The old count must be taken before the new one overwrites it below. With 5 held and 3
    // sensors now, indexes 3 and 4 are removed from the five groups, ten tags in all; with no more
    // held than present, the loop does not run.
    const std::int32_t held = bag.hasProperty(SensorCount::kTag) ? bag.getInt32(SensorCount::kTag) : 0;
    for (std::int64_t index = static_cast<std::int64_t>(sensors_.size()); index < held; ++index) {
        for (const std::uint32_t group : kSensorGroups)
            bag.removeProperty(sensorTag(group, static_cast<std::size_t>(index)));
    }
    SensorCount::write(bag, static_cast<std::int32_t>(sensors_.size()));
    for (std::size_t index = 0; index < sensors_.size(); ++index) {
        const TemperatureSensor& sensor = sensors_[index];
        bag.setString(sensorTag(SensorName::kTag, index), sensor.name);
        bag.setDouble(sensorTag(SensorReading::kTag, index), sensor.value);
        bag.setDouble(sensorTag(SensorLowerLimit::kTag, index), sensor.lowerLimit);
        bag.setDouble(sensorTag(SensorUpperLimit::kTag, index), sensor.upperLimit);
        bag.setInt32(sensorTag(SensorStatus::kTag, index), sensor.status);
    }
}

}  // namespace qxjsonconfig_sae
