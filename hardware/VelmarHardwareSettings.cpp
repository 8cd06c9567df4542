// Applying settings to the board: the whole record, reset, and the single-value updates.
#include <cmath>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/HardwareErrors.h"
#include "hardware/VelmarHardware.h"
#include "hardware/settings/KernelSettingBlocks.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using hardwareErrors::IVI_ERROR_INVALID_VALUE;
using Proxy = VelmarDriverProxyInterface;
namespace blocks = kernelSettingBlocks;

// Digital gain in 2.14 fixed point, offset in 18-bit two's complement with 17 fraction bits.
constexpr double kDigitalGainScale = 16384.0;
constexpr double kDigitalOffsetScale = 131072.0;
constexpr std::uint32_t kDigitalOffsetMask = 0x3FFFF;
// Start value of the DAC field in updateReferenceClock, before the record is read from the driver.
constexpr std::uint16_t kUnreadPhaseFrequencyDac = 0x8000;

// Throws in every case. The value travels as raw 32 bits, and asSigned decides how the error shows
// them: 0xFFFFFFFF is reported as -1 or as 4294967295.
[[noreturn]] void refuseFrontEnd(const char* problem, std::uint32_t value, bool asSigned) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_IVI, [&](qxerr::ElaborationBuilder& b) {
        b.addHeader(problem);
        if (asSigned)
            b.addUsageInt32("kUsageTypeValue", static_cast<std::int32_t>(value));
        else
            b.addUsageUInt32("kUsageTypeValue", value);
    });
}

// The checks of a front-end configuration, in the order they are made.
struct FrontEndCheck {
    // One row of the check table. The accessor is a plain function pointer, so its lambda must not
    // capture anything and must return exactly std::uint32_t. Both bounds are inclusive.
    const char* problem;
    std::uint32_t (*value)(std::uint32_t gainPath, const qxvelmarkbdtypes::AfeGainSettings& gain);
    std::uint32_t lowest;
    std::uint32_t highest;
    bool asSigned;
};

// The order decides which error the caller sees when several values are wrong: gain path 3
// together with coarse 0 reports the gain path. The fine attenuation rows spell out their return
// type so that the lambdas fit the function pointer.
const FrontEndCheck kFrontEndChecks[] = {
    {"Invalid gain path", [](std::uint32_t path, const auto&) { return path; }, 1, 2, false},
    {"Invalid coarse attenuation", [](std::uint32_t, const auto& gain) { return gain.coarse; }, 1, 4, true},
    {"Invalid medium attenuation", [](std::uint32_t, const auto& gain) { return gain.medium; }, 0, 4, true},
    {"Invalid fine attenuation X1",
     [](std::uint32_t, const auto& gain) -> std::uint32_t { return gain.fineX1; }, 0, 15, false},
    {"Invalid fine attenuation X0p1",
     [](std::uint32_t, const auto& gain) -> std::uint32_t { return gain.fineX0p1; }, 0, 15, false},
};

void checkFrontEnd(std::uint32_t gainPath, const qxvelmarkbdtypes::AfeGainSettings& gain) {
    for (const FrontEndCheck& check : kFrontEndChecks) {
        const std::uint32_t value = check.value(gainPath, gain);
        // Widening to 64 bits lets one comparison serve both readings. A coarse value of
        // 0xFFFFFFFF becomes -1 and falls below the lowest value, while the same bits as a gain
        // path stay 4294967295 and exceed the highest.
        const std::int64_t compared =
            check.asSigned ? std::int64_t{static_cast<std::int32_t>(value)} : std::int64_t{value};
        if (compared < check.lowest || compared > check.highest)
            refuseFrontEnd(check.problem, value, check.asSigned);
    }
}

// NaN fails the range check too. The greatest value taken is the last double below `beyond`.
void checkDigitalCorrection(const char* problem, const char* parameter, double value, double lowest,
                            double beyond) {
    // The range is half open: with the gain limits, -2.0 passes and 2.0 is refused.
    if (!(value >= lowest && value < beyond))
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_IVI, [&](qxerr::ElaborationBuilder& b) {
            b.addHeader(problem)
                .addUsageString("kUsageTypeParameterName", parameter)
                .addUsageExactDouble("kUsageTypeMinValue", lowest)
                .addUsageExactDouble("kUsageTypeMaxValue", std::nextafter(beyond, lowest))
                .addUsageExactDouble("kUsageTypeValue", value);
        });
}

}  // namespace

// Sends the record to the driver in parts: board, routing terminals, trigger synchronisation, then
// channels and engines. Only the written settings change here; the current ones follow in reset,
// so between the two calls they still describe the previous state.
void VelmarHardware::applySettings(const HardwareSettings& settings) {
    call(&Proxy::writeBoardSettings, blocks::boardRecord(settings));
    // Registries and routing settings are matched by position. This only hands over the terminals;
    // the route changes are carried out in reset.
    if (routingResources_)
        for (std::size_t k = 0; k < settings.routing.size(); ++k)
            routingResources_->registry(k).applyTerminals(*settings.routing[k]);
    // The array position is the record index given to the driver: the start trigger is 0 and
    // script triggers 0 to 3 are 1 to 4. Reordering the entries would send settings to the wrong
    // record.
    const qxvelmarkbdtypes::TriggerSyncSettings* triggerSync[] = {
        &settings.lockstepStartTriggerSyncSettings, &settings.lockstepScriptTrigger0SyncSettings,
        &settings.lockstepScriptTrigger1SyncSettings, &settings.lockstepScriptTrigger2SyncSettings,
        &settings.lockstepScriptTrigger3SyncSettings};
    for (std::uint32_t index = 0; index < std::size(triggerSync); ++index)
        call(&Proxy::writeTriggerSyncRecord, index, *triggerSync[index]);
    applyAnalogConfiguration(settings.analog, settings.engine);
    // The channel and instance records were already stored by applyAnalogConfiguration, which can
    // also be called on its own; this assignment brings in the rest.
    writtenSettings_ = settings;
}

// Pairs channels and instances by position, so analog[k] and engine[k] together form one channel
// record. More instances than channels are allowed: with two channels and three instances, two
// channel records are written and the engines still receive all three instances.
void VelmarHardware::applyAnalogConfiguration(
    const std::vector<std::unique_ptr<ChannelAnalogSettings>>& analog,
    const std::vector<std::unique_ptr<ChannelEngineSettings>>& engine) {
    // Tested before any driver write, since the loop below reads engine[k] for each channel.
    if (engine.size() < analog.size())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                          [](qxerr::ElaborationBuilder& b) { b.addComment("Wrong instance ID"); });
    for (std::size_t k = 0; k < analog.size(); ++k)
        call(&Proxy::writeChannelRecord, analog[k]->channelID, blocks::channelRecord(*analog[k], *engine[k]));
    // Holds plain pointers into the caller's records without owning them. Each engine is given the
    // whole list, not just its own entry.
    ChannelEngineSettingsList records;
    for (const auto& record : engine)
        records.push_back(record.get());
    forEachEngine([&](GenerationEngineInterface& each) { each.applyInstanceSettings(records); });
    // The settings are looked up by ID here, in contrast to the pairing by position above, so the
    // order of the caller's vectors does not matter for what is kept.
    for (const auto& record : analog)
        writtenSettings_.findChannel(record->channelID) = *record;
    for (const auto& record : engine)
        writtenSettings_.findInstance(record->instanceID) = *record;
}

// Puts the written settings into effect. Routes change first, then the driver applies its
// settings, and the engines are prepared on top of that. The current settings are replaced only
// after these steps, so an exception from one of them leaves the old values in place. The last
// engine step is reserved for boards with generation access.
void VelmarHardware::reset() {
    finishSettingsUpdate();
    if (routingResources_)
        for (std::size_t k = 0; k < routingResources_->registryCount(); ++k)
            routingResources_->registry(k).applyRouteChanges();
    call(&Proxy::applyWrittenSettings);
    forEachEngine([](GenerationEngineInterface& engine) { engine.prepare(); });
    currentSettings_ = writtenSettings_;
    if (allows(generationSession))
        invokeEnginesMethod48();
}

// Changes one front-end field by read, modify and write: the driver takes the record as a whole,
// so the fields that stay must first be read back. The two member pointers name the same quantity
// in the driver record and in the settings, whose types may differ, hence the cast.
template <typename RecordField, typename SettingsField, typename Value>
ChannelAnalogSettings& VelmarHardware::updateFrontEnd(std::uint32_t channel,
                                                      RecordField AnalogFrontEndRecord::*recordField,
                                                      SettingsField ChannelAnalogSettings::*settingsField,
                                                      Value value) {
    AnalogFrontEndRecord record{.afeFilterEnable = 1};
    call(&Proxy::readAnalogFrontEnd, channel, record);
    record.*recordField = static_cast<RecordField>(value);
    call(&Proxy::writeAnalogFrontEnd, channel, record);
    // The written settings change before the driver applies them and the current ones after it. If
    // applying throws, the current settings keep the old value.
    writtenSettings_.findChannel(channel).*settingsField = value;
    call(&Proxy::applyWrittenSettings);
    ChannelAnalogSettings& current = currentSettings_.findChannel(channel);
    current.*settingsField = value;
    // Refers to the board's own record, not to a copy, so a change made through it alters the
    // current settings.
    return current;
}

ChannelAnalogSettings& VelmarHardware::updateDriverMethod1B(std::uint32_t channel, bool outputEnabled) {
    return updateFrontEnd(channel, &AnalogFrontEndRecord::outputEnabled,
                          &ChannelAnalogSettings::outputEnabled, outputEnabled);
}

ChannelAnalogSettings& VelmarHardware::updateDriverMethod1B_2(std::uint32_t channel, bool afeFilterEnable) {
    return updateFrontEnd(channel, &AnalogFrontEndRecord::afeFilterEnable,
                          &ChannelAnalogSettings::afeFilterEnable, afeFilterEnable);
}

ChannelAnalogSettings& VelmarHardware::updateDriverMethod1B_3(std::uint32_t channel, std::uint16_t offset) {
    return updateFrontEnd(channel, &AnalogFrontEndRecord::offset, &ChannelAnalogSettings::offset, offset);
}

// Works like updateFrontEnd but sets the path and its gain settings in a single record, so the
// driver never sees a new path with the old gain.
ChannelAnalogSettings& VelmarHardware::setAnalogFrontEnd(std::uint32_t channel, std::uint32_t gainPath,
                                                         const qxvelmarkbdtypes::AfeGainSettings& gain) {
    AnalogFrontEndRecord record{.afeFilterEnable = 1};
    call(&Proxy::readAnalogFrontEnd, channel, record);
    // Runs after the read and before the write: invalid values cost one driver read but change
    // nothing. It also makes the later cast of gainPath to the enumeration depend on a value of 1
    // or 2.
    checkFrontEnd(gainPath, gain);
    record.gainPath = gainPath;
    record.gainSettings = gain;
    call(&Proxy::writeAnalogFrontEnd, channel, record);
    ChannelAnalogSettings& written = writtenSettings_.findChannel(channel);
    written.gainPath = static_cast<velmarRegMaps::nVelmarAfeCpldRegMap::tAfePathSelect>(gainPath);
    written.gainSettings = gain;
    call(&Proxy::applyWrittenSettings);
    ChannelAnalogSettings& current = currentSettings_.findChannel(channel);
    current.gainPath = written.gainPath;
    current.gainSettings = written.gainSettings;
    return current;
}

void VelmarHardware::readAnalogFrontEnd(std::uint32_t channel, AnalogFrontEndRecord& out) {
    call(&Proxy::readAnalogFrontEnd, channel, out);
}

// The selected path is not part of the settings records, so neither the written nor the current
// settings change.
void VelmarHardware::updateDriverMethod1D(const std::uint32_t& value) {
    call(&Proxy::selectCalibrationAdcPath, value);
    call(&Proxy::applyWrittenSettings);
}

void VelmarHardware::readVoltageReferenceDac(std::uint16_t& out) {
    call(&Proxy::readVoltageReferenceDac, out);
}

void VelmarHardware::updateDriverMethod1F(std::uint16_t value) {
    std::uint16_t previous = 0;
    call(&Proxy::readVoltageReferenceDac, previous);
    call(&Proxy::writeVoltageReferenceDac, value);
    call(&Proxy::applyWrittenSettings);
}

void VelmarHardware::readReferenceClockRecord(Method21Settings& out) {
    call(&Proxy::readReferenceClockRecord, out);
}
// A bare write, without the preparation before it and the applying after it that
// updateReferenceClock performs. Callers that use these single steps arrange that order
// themselves.
void VelmarHardware::writeReferenceClockRecord(const Method21Settings& in) {
    call(&Proxy::writeReferenceClockRecord, in);
}
void VelmarHardware::prepareReferenceClockWrite() {
    call(&Proxy::prepareReferenceClockWrite);
}
void VelmarHardware::markSettingsUnverified() {
    call(&Proxy::markSettingsUnverified);
}
std::uint32_t VelmarHardware::readCalibrationAdc() {
    return call(&Proxy::readCalibrationAdc);
}

// Replaces one field and writes the other back as read, so a new clock source keeps the DAC code
// and the reverse. The preparation has to come before the write. The result lives only in the
// driver, as no settings record is updated.
template <typename Field, typename Value>
void VelmarHardware::updateReferenceClock(Field Method21Settings::*field, Value value) {
    Method21Settings record{.phaseFrequencyDac = kUnreadPhaseFrequencyDac};
    call(&Proxy::readReferenceClockRecord, record);
    prepareReferenceClockWrite();
    record.*field = value;
    call(&Proxy::writeReferenceClockRecord, record);
    call(&Proxy::applyWrittenSettings);
}

void VelmarHardware::updateDriverMethod21(std::uint32_t value) {
    updateReferenceClock(&Method21Settings::refClockSource, value);
}

void VelmarHardware::updateDriverMethod22(std::uint16_t value) {
    updateReferenceClock(&Method21Settings::phaseFrequencyDac, value);
}

// Second half of an instance update; the caller has already written the value to the driver. The
// change runs twice, on the written record before applying and on the current one after it, so it
// must give the same result both times. An unknown instance raises at the first lookup, before
// anything is applied.
template <typename Change>
ChannelEngineSettings& VelmarHardware::keepInstanceChange(std::uint32_t instance, Change change) {
    change(writtenSettings_.findInstance(instance));
    call(&Proxy::applyWrittenSettings);
    ChannelEngineSettings& current = currentSettings_.findInstance(instance);
    change(current);
    return current;
}

void VelmarHardware::updateDriverMethod24(std::uint32_t instance, std::uint16_t value) {
    call(&Proxy::writeFixedDacValue, instance, value);
    keepInstanceChange(instance, [&](ChannelEngineSettings& record) {
        record.fixedDacEngineSettings.fixedDacValue = value;
    });
    // Comes last, so the instance starts with the new value already applied and kept.
    startGenerationInstance(instance);
}

ChannelEngineSettings& VelmarHardware::updateDriverMethod25(std::uint32_t instance,
                                                            std::uint32_t pathSelect) {
    const qxvelmarkbdtypes::FpgaPathSelectSettings path{.path = pathSelect};
    call(&Proxy::selectDataPath, instance, path);
    return keepInstanceChange(
        instance, [&](ChannelEngineSettings& record) { record.qxFgenEngineSettings.pathSelect = path; });
}

// The driver receives a converted block, while the settings keep the block in the form the caller
// passed.
ChannelEngineSettings& VelmarHardware::updateDriverMethod26(std::uint32_t instance,
                                                            const NcoSettings& block) {
    call(&Proxy::writeOscillatorBlock, instance, blocks::oscillatorBlock(block));
    return keepInstanceChange(instance, [&](ChannelEngineSettings& record) { record.ncoSettings = block; });
}

ChannelEngineSettings& VelmarHardware::updateDriverMethod2B(
    std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& correction) {
    call(&Proxy::writeDigitalCorrection, instance, correction);
    return keepInstanceChange(instance, [&](ChannelEngineSettings& record) {
        record.qxFgenEngineSettings.digitalCorrectionSettings = correction;
    });
}

// Nothing is applied here, so the current settings keep the old buffer. The lookup comes first,
// which makes an unknown instance raise before the driver is called. The stored buffer is
// replaced, not extended, and a count of 0 empties it.
void VelmarHardware::writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count) {
    writtenSettings_.findInstance(instance).ncoBuffer.assign(words, words + count);
    call(&Proxy::writeNcoBuffer, instance, words, count);
}

void VelmarHardware::resetNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count) {
    writeNcoBuffer(instance, words, count);
    call(&Proxy::applyWrittenSettings);
    currentSettings_.findInstance(instance).ncoBuffer = writtenSettings_.findInstance(instance).ncoBuffer;
}

void VelmarHardware::computeDigitalCorrection(qxvelmarkbdtypes::DigitalCorrectionSettings& out, double gain,
                                              double offset) {
    // Both values are checked before out is touched, so a refused call leaves it unchanged.
    checkDigitalCorrection("Invalid digital correction gain", "gain", gain, -2.0, 2.0);
    checkDigitalCorrection("Invalid digital correction offset", "offset", offset, -1.0, 1.0);
    // Truncates toward zero: 1.5 gives 24576. The checked range fits 16 bits exactly, from -32768
    // for -2.0 to 32767 for the last double below 2.0.
    out.gain = static_cast<std::int16_t>(std::trunc(gain * kDigitalGainScale));
    // The conversion goes through a signed integer because turning a negative double directly into
    // an unsigned type is undefined. The mask then keeps the low 18 bits: 0.5 gives 65536, or
    // 0x10000, and -0.5 gives -65536, stored as 0x30000.
    out.offset =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(std::trunc(offset * kDigitalOffsetScale))) &
        kDigitalOffsetMask;
}

}  // namespace qxVelmarQXFgenPlugin
