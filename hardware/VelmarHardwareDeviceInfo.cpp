/*
 * Builds the flat device information of a board from two driver reads, the capability record and
 * the firmware record. Both public functions share one read and conversion step and differ in the
 * status they hand to it: a plain status, whose error stays here and leaves the result at its
 * defaults, or a throwing one, which raises a driver failure to the caller. The weak-pointer
 * variant also returns the defaults when the proxy no longer exists.
 */
#include "hardware/VelmarHardwareDeviceInfo.h"

#include <cstdio>

#include "foundation/qxapal/ThrowingAPALStatus.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr double kPicosecondsPerSecond = 1e12;

// Pads to at least eight hex digits and never cuts a longer number: 0x1A2B gives "0x00001a2b". The
// buffer holds the prefix, the 16 digits of a full 64-bit value and the terminator.
std::string serialNumberText(std::uint64_t serialNumber) {
    char text[2 + 16 + 1];
    std::snprintf(text, sizeof text, "0x%08llx", static_cast<unsigned long long>(serialNumber));
    return text;
}

VelmarHardwareDeviceInfo convert(const BoardCapabilities& c, const FirmwareInfo& firmware) {
    VelmarHardwareDeviceInfo info;
    info.channelCount = c.channelCount;
    info.ncoEngineSupport = c.ncoEngineSupport;
    info.wfmEngineSupport = c.wfmEngineSupport;
    info.fixedDacEngineSupport = c.fixedDacEngineSupport;
    info.frequencyListEngineSupport = c.frequencyListEngineSupport;
    info.featureFlagA = c.featureFlagA;
    info.featureFlagB = c.featureFlagB;
    info.memorySize = c.memorySize;
    info.dataClockFrequency = static_cast<double>(c.lockstepReferenceRate);
    info.samplesPerCycle = c.parameterWord;
    info.ncoBufferBitWidth = c.lookupTableSampleBits;
    info.ncoBufferSize = c.lookupTableLength;
    info.triggerRoutingFlag = c.featureBytes[0];
    info.sampleRateConversionFlag = c.featureBytes[1];
    info.scriptModeFlag = c.featureBytes[2];
    info.streamingFlag = c.featureBytes[3];
    // Delays arrive in picoseconds and leave in seconds, so 2500 becomes 2.5e-9.
    info.minimumRiseTimeAllowed = c.delayA / kPicosecondsPerSecond;
    info.frontEndRiseTime = c.delayB / kPicosecondsPerSecond;
    info.minimumUserSampleRateCompatibilityMode = c.clockValues[0].toDouble();
    info.maximumUserSampleRateCompatibilityMode = c.clockValues[1].toDouble();
    info.minimumUserSampleRateImageProtectedMode = c.clockValues[2].toDouble();
    info.maximumUserSampleRateImageProtectedMode = c.clockValues[3].toDouble();
    // The frequency limits follow the four sample-rate limits in the same array, so limit 0 comes
    // from element 4.
    for (std::size_t k = 0; k < info.ncoFrequencyLimits.size(); ++k)
        info.ncoFrequencyLimits[k] = c.clockValues[4 + k].toDouble();
    info.serialNumber = serialNumberText(firmware.serialNumber);
    return info;
}

// Both reads on one status; the record only when neither failed.
bool readInto(VelmarDriverProxyInterface& proxy, nQXAPALS100::tStatus& status,
              VelmarHardwareDeviceInfo& info) {
    BoardCapabilities capabilities;
    FirmwareInfo firmware;
    proxy.readBoardCapabilities(capabilities, status);
    proxy.readFirmwareInfo(firmware, status);
    if (status.isFatal())
        return false;
    info = convert(capabilities, firmware);
    return true;
}

}  // namespace

VelmarHardwareDeviceInfo getVelmarHardwareDeviceInfo(const std::weak_ptr<VelmarDriverProxyInterface>& proxy) {
    VelmarHardwareDeviceInfo info;
    // The locked pointer keeps the proxy alive across both reads.
    if (const auto locked = proxy.lock()) {
        nQXAPALS100::tStatus status;
        readInto(*locked, status, info);
    }
    return info;
}

VelmarHardwareDeviceInfo readVelmarHardwareDeviceInfo(VelmarDriverProxyInterface& proxy) {
    VelmarHardwareDeviceInfo info;
    qxerr::ThrowingAPALStatus status;
    readInto(proxy, status, info);
    return info;
}

}  // namespace qxVelmarQXFgenPlugin
