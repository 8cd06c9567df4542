/*
 * Tells from a channel's path selection which engine drives it, and sends oscillator settings to
 * the driver. The four predicates read the same settings block and exclude one another: at most
 * one is true, and a path code outside the enum makes all of them false.
 */
#include "hardware/components/engine/EnginePaths.h"

#include "hardware/settings/KernelSettingBlocks.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxVelmarQXFgenPlugin {
namespace {

const qxvelmarkbdtypes::FpgaPathSelectSettings& pathOf(const ChannelEngineSettings& settings) {
    return settings.qxFgenEngineSettings.pathSelect;
}

}  // namespace

bool selectsFixedDac(const ChannelEngineSettings& settings) {
    return pathOf(settings).path == kPathFixedDac;
}

bool selectsNco(const ChannelEngineSettings& settings) {
    return pathOf(settings).path == kPathOscillator && pathOf(settings).frequencyListMode == 0;
}

// Shares its path code with the NCO; the mode alone separates them, and any nonzero mode counts as
// a frequency list.
bool selectsFrequencyList(const ChannelEngineSettings& settings) {
    return pathOf(settings).path == kPathOscillator && pathOf(settings).frequencyListMode != 0;
}

bool selectsArbitraryWaveform(const ChannelEngineSettings& settings) {
    return pathOf(settings).path == kPathArbitraryWaveform;
}

void writeOscillator(VelmarDriverProxyInterface& driverProxy, std::uint32_t instance,
                     const ChannelEngineSettings& settings) {
    const Method26Settings block = kernelSettingBlocks::oscillatorBlock(settings.ncoSettings);
    qxwgen::throwingCall(
        [&](nQXAPALS100::tStatus& status) { driverProxy.writeOscillatorBlock(instance, block, status); });
    // An empty buffer ends the write with the oscillator block already sent.
    if (settings.ncoBuffer.empty())
        return;
    qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) {
        driverProxy.writeNcoBuffer(instance, settings.ncoBuffer.data(),
                                   static_cast<std::uint32_t>(settings.ncoBuffer.size()), status);
    });
}

}  // namespace qxVelmarQXFgenPlugin
