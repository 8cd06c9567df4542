/*
 * Creates the hardware, diagnostic and firmware devices for a token. The create methods go through
 * readEntry, which takes a configuration snapshot and passes the token's entry to a lambda; the
 * lambda picks the class from the persisted simulated flag and feeds it from the entry's run-time
 * values. Firmware devices differ in that a present board is asked for its version during
 * creation, through a driver proxy that lives only for that read.
 */
#include "config-plugin/qx6634_sae/deviceInterface/DeviceFactories.h"

#include <memory>
#include <optional>
#include <string>

#include "config-plugin/qx6634_sae/BoardConstants.h"
#include "config-plugin/qx6634_sae/deviceInterface/DiagnosticDevice.h"
#include "config-plugin/qx6634_sae/deviceInterface/HardwareDevice.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/NotSupportedFirmwareDevice.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedDiagnosticDevice.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedHardwareDevice.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"

namespace qx6634_sae {
namespace {

using qxjsonconfig::kPersisted;
using qxjsonconfig::kRunTime;
namespace keys = qxjsonconfig::keys;

// What a simulated board's diagnostics support.
constexpr qxjsonconfig_sae::SimulatedDiagnosticCapabilities kSimulatedCapabilities{
    .supportsResetMode0 = false,
    .supportsResetMode1 = false,
    .supportsSelfTestMode0 = true,
    .supportsSelfTestMode1 = true,
    .supportsSelfTestMode2 = false,
    .supportsSelfCalibration = true,
    .supportsSelfCalibrationTemperature = true,
    .supportsExternalCalibration = true,
    .recommendedCalibrationInterval = 24,
    .supportsExternalCalibrationChanges = true,
    .supportsExternalCalibrationTemperature = true,
    .supportsCalibrationNote = true,
    .supportsCalibrationLabel = false,
};

// `read(entry)` on the token's entry of the current configuration.
template <class Read>
auto readEntry(qxjsonconfig::SynchronizedConfigurationInterface& configuration, const char* token,
               Read read) {
    // The local pointer keeps the snapshot alive while the lambda uses the entry, so nothing that
    // refers into the entry may be returned from it.
    const std::shared_ptr<const qxjsonconfig::ConfigurationData> snapshot = configuration.snapshot();
    return read(snapshot->getDeviceEntry(token));
}

// The map iterates in ascending id order and the ids run from 0 to 4 without gaps, so a sensor's
// index in the result equals its id: 0 is Ambient, 4 is Analog Front End. A gap in the table would
// break that match.
std::vector<qxjsonconfig_sae::TemperatureSensor> defaultSensors() {
    std::vector<qxjsonconfig_sae::TemperatureSensor> sensors;
    for (const auto& [id, sensor] : temperatureSensors)
        sensors.push_back(sensor);
    return sensors;
}

// The major version of a present board, or nothing when it cannot be read.
std::optional<std::string> readFirmwareVersion(const std::string& interfacePath) {
    // A failure can arrive in two ways, as an exception, for example from opening the proxy, or as
    // a fatal status from the read; both end as an empty result. Exceptions of other types pass
    // through to the caller.
    try {
        qxVelmarQXFgenPlugin::VelmarDriverProxy proxy(interfacePath);
        qxVelmarQXFgenPlugin::FirmwareInfo info;
        nQXAPALS100::tStatus status;
        proxy.readFirmwareInfo(info, status);
        // Only a fatal status discards the result; with a mere warning the version is still used.
        if (status.isFatal())
            return std::nullopt;
        // A firmwareRevision of 3 becomes "3.0.0f0".
        return std::to_string(info.firmwareRevision) + kFirmwareVersionTail;
    } catch (const qxerr::Exception&) {
        return std::nullopt;
    }
}

}  // namespace

qxjsonconfig_sae::HardwareDeviceInterface* HardwareDeviceFactory::create(const char* token) {
    // The lambda names its return type because its branches return pointers to different classes,
    // from which no common type could be deduced.
    return readEntry(
        configuration_, token,
        [](const qxjsonconfig::DeviceEntry& entry) -> qxjsonconfig_sae::HardwareDeviceInterface* {
            if (entry.getBool(keys::simulated, kPersisted))
                return new qxjsonconfig_sae::SimulatedHardwareDevice(kSimulatedHardwareRevision, false,
                                                                     defaultSensors());
            // The revision is the letter that HardwareRevisionAttributeProvider stored under the
            // same run-time key, so the board is not asked for it here.
            return new HardwareDevice(entry.getString(keys::interface_path, kRunTime),
                                      entry.getString(keys::hardware_revision, kRunTime));
        });
}

// The subsystem identifier is read ahead of the simulated check, so a simulated entry without a
// numeric one is refused too.
qxjsonconfig_sae::DiagnosticDeviceInterface* DiagnosticDeviceFactory::create(const char* token) {
    return readEntry(
        configuration_, token,
        [&](const qxjsonconfig::DeviceEntry& entry) -> qxjsonconfig_sae::DiagnosticDeviceInterface* {
            // Read only to refuse an entry without a numeric subsystem identifier.
            qxjsonlh::getMemberValue<unsigned int>(entry.getJSON(kPersisted), keys::subsystem_id);
            if (entry.getBool(keys::simulated, kPersisted))
                return new qxjsonconfig_sae::SimulatedDiagnosticDevice(kSimulatedCapabilities,
                                                                       settings_.defaultCalibrationPassword);
            return new DiagnosticDevice(entry.getToken(), entry.getString(keys::interface_path, kRunTime));
        });
}

// The atut::Multiton registry calls this for its devices when it is destroyed, and also for a new
// device that it could not add to its map.
void DiagnosticDeviceFactory::destroy(qxjsonconfig_sae::DiagnosticDeviceInterface* device) {
    delete device;
}

// Behind the registry, a token that has its device does not come here again, so the version stays
// as it was found at the first request until the registry is destroyed.
qxjsonconfig_sae::FirmwareDeviceInterface* FirmwareDeviceFactory::create(const char* token) {
    return readEntry(
        configuration_, token,
        [](const qxjsonconfig::DeviceEntry& entry) -> qxjsonconfig_sae::FirmwareDeviceInterface* {
            if (entry.getBool(keys::simulated, kPersisted))
                return new qxjsonconfig_sae::NotSupportedFirmwareDevice(kSimulatedFirmwareVersion);
            // Presence is checked first, so an absent board is never opened and its entry needs no
            // interface path.
            if (entry.getBool(keys::is_present, kRunTime)) {
                // The path is fetched before readFirmwareVersion enters its try block, so a
                // missing path raises to the caller instead of counting as an unreadable version.
                if (const auto version = readFirmwareVersion(entry.getString(keys::interface_path, kRunTime)))
                    return new qxjsonconfig_sae::NotSupportedFirmwareDevice(version->c_str());
            }
            // Reached for an absent board and for a present one whose version could not be read.
            return new qxjsonconfig_sae::NotSupportedFirmwareDevice();
        });
}

void FirmwareDeviceFactory::destroy(qxjsonconfig_sae::FirmwareDeviceInterface* device) {
    delete device;
}

}  // namespace qx6634_sae
