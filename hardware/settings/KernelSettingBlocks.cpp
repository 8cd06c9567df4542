/*
 * Translates the settings records into the blocks passed to the kernel, and the oscillator block
 * back again. Values move field by field, so the two sides need not share a type or nesting. The
 * board, front-end and engine conversions go one way with plain assignments. The oscillator goes
 * both ways over a single list of field pairs, with the visitor deciding which side is written.
 */
#include "hardware/settings/KernelSettingBlocks.h"

#include <type_traits>

namespace qxVelmarQXFgenPlugin::kernelSettingBlocks {
namespace {

EngineSettingsBlock engineBlock(const QXFgenEngineSettings& s) {
    // The nested resampler values become direct members of the kernel block, so each one is copied
    // separately.
    const ResamplerSettings& resampler = s.resamplerSettings;
    EngineSettingsBlock block;
    block.pathSelect = s.pathSelect;
    block.unboundByte = s.unboundByte;
    block.waitForTrigger = s.waitForTrigger;
    block.digitalCorrectionSettings = s.digitalCorrectionSettings;
    block.jumpToIdleValue = s.jumpToIdleValue;
    block.idleValue = s.idleValue;
    block.jumpToWaitValue = s.jumpToWaitValue;
    block.waitValue = s.waitValue;
    block.sampleRate = resampler.sampleRate;
    block.integerSampleDuplication = resampler.integerSampleDuplication;
    block.delay = resampler.delay;
    block.bandwidthControl = resampler.bandwidthControl;
    block.integerSampleDelay = resampler.integerSampleDelay;
    block.syncMasterTriggerConfig = s.syncMasterTriggerConfig;
    return block;
}

// Each oscillator field of the settings with its place in the kernel's block.
template <class Visit>
void oscillatorFields(NcoSettings& s, Method26Settings& block, Visit visit) {
    // Both sides are non-const references because either may be the one written. A field added to
    // the oscillator settings needs a visit here, which then serves both directions. The reserved
    // bytes of the square wave are not visited, so ncoSettings leaves them at their zero defaults.
    qxvelmarkbdtypes::SquareWaveSettings& square = s.squareWaveSettings;
    visit(s.ncoFrequency, block.ncoFrequency);
    visit(s.ncoPhase, block.ncoPhase);
    visit(square.fallTimeScaleFactor, block.fallTimeScaleFactor);
    visit(square.fallTimePrescale, block.fallTimePrescale);
    visit(square.riseTimeScaleFactor, block.riseTimeScaleFactor);
    visit(square.riseTimePrescale, block.riseTimePrescale);
    visit(square.highTimeEnd, block.highTimeEnd);
    visit(square.fallEdgeEnd, block.fallEdgeEnd);
    visit(square.lowTimeEnd, block.lowTimeEnd);
    visit(s.dcStdFuncValue, block.dcStdFuncValue);
    visit(s.useSquareWave, block.useSquareWave);
    visit(s.useSineWave, block.useSineWave);
    visit(s.useNoise, block.useNoise);
    visit(s.useDcStdFunc, block.useDcStdFunc);
}

}  // namespace

// The five lockstep trigger-sync settings and the two duty cycles are not copied into this record.
Method15Settings boardRecord(const HardwareBoardSettings& s) {
    Method15Settings record;
    record.calibrationAdcEnableType = s.calibrationAdcEnableType;
    record.phaseFrequencyDac = s.phaseFrequencyDac;
    record.refClockSource = s.refClockSource;
    record.voltageRefAdjust = s.voltageRefAdjust;
    record.auxPowerEnabled = s.auxPowerEnabled;
    record.pfiPowerEnabled = s.pfiPowerEnabled;
    return record;
}

// The key channelID is not copied, so a caller has to keep track of which channel the result
// belongs to.
AnalogFrontEndRecord frontEndRecord(const ChannelAnalogSettings& s) {
    AnalogFrontEndRecord record;
    record.afeFilterEnable = s.afeFilterEnable;
    record.gainPath = s.gainPath;
    record.gainSettings = s.gainSettings;
    record.outputEnabled = s.outputEnabled;
    record.offset = s.offset;
    return record;
}

Method42Settings channelRecord(const ChannelAnalogSettings& analog, const ChannelEngineSettings& engine) {
    // Of the engine settings only the first block goes in, after the front end; the oscillator
    // values are converted separately by oscillatorBlock.
    return Method42Settings{frontEndRecord(analog), engineBlock(engine.qxFgenEngineSettings)};
}

Method26Settings oscillatorBlock(const NcoSettings& settings) {
    // The field list takes non-const references, so the const argument is copied first; the
    // visitor only reads this copy.
    NcoSettings source = settings;
    Method26Settings block;
    oscillatorFields(source, block, [](auto& field, auto& wire) {
        // Converts to the type of the kernel's field, so a flag that is true is stored as 1 and
        // one that is false as 0.
        wire = static_cast<std::remove_cvref_t<decltype(wire)>>(field);
    });
    return block;
}

// A flag byte other than 0 reads as set.
NcoSettings ncoSettings(const Method26Settings& block) {
    Method26Settings source = block;
    NcoSettings settings;
    oscillatorFields(settings, source, [](auto& field, auto& wire) {
        // The cast to bool turns any non-zero flag into true. A useNoise byte of 2 therefore reads
        // as true, and oscillatorBlock would write it back as 1.
        field = static_cast<std::remove_cvref_t<decltype(field)>>(wire);
    });
    return settings;
}

}  // namespace qxVelmarQXFgenPlugin::kernelSettingBlocks
