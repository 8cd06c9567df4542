#pragma once

#include <cstdint>
#include "frameworks/midt/builders/TrialValueCheck.h"

#include "builders/components/outputPath/DesiredSignalPath.h"
#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "builders/settings/NcoFrequencyCalculator.h"
#include "builders/settings/NcoSquareWaveCalculator.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/settings/FrequencyListData.h"

// The builders of the oscillator's committed settings besides its lookup buffer: frequency word, mode
// flags, DC level word, square-wave timing and start-phase word. Each refuses a bad request with 0xBFFA0010
// naming the attribute (or with the calculators' own entries) and then writes nothing.
//
// Thread: that of the tree. Nodes, attributes and constants must outlive the builders.
namespace qxVelmarQXFgenPlugin {

// The oscillator's frequency word and the frequency it makes, from a requested frequency within the limits of
// the waveform type (square and triangle/ramp limits depend on the gain path, read from the desired values).
// The frequency builder commits them; the square wave's limits, which the frequency sets, are computed from
// the same numbers, for a commit and a check alike.
class DesiredNcoFrequency {
public:
    DesiredNcoFrequency(midt::BuilderBase& builder, VelmarDeviceConstants& constants,
                        const DesiredStdFuncPath& path);

    struct Word {
        std::uint64_t word;
        double realised;
    };

    velmarConstants::NcoFrequencyConstants limits() const { return limits_.get(); }
    ValueRange<double> rangeFor(WfmType waveform) const;
    // Refuses `requested` as the value of `attribute` outside the range of `waveform`, naming the limits.
    Word wordOf(double requested, const AttributeIdentity& attribute, WfmType waveform) const;

private:
    midt::CoercedReaderAccessor<double> dataClockFrequency_;
    midt::CoercedReaderAccessor<double> samplesPerCycle_;
    midt::CoercedReaderAccessor<velmarConstants::NcoFrequencyConstants> limits_;
    const DesiredStdFuncPath& path_;
    NcoFrequencyCalculator calculator_;
};

// The frequency word and the realised frequency (DesiredNcoFrequency), with the limits of the waveform type
// published as "minNcoFreq" and "maxNcoFreq". A DC waveform gets the word 0 and keeps the requested
// frequency without a test.
class NcoFrequencyBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    NcoFrequencyBuilder(midt::Dependency& parent, VelmarDeviceConstants& constants,
                        const StdFuncPathInputs& path,
                        midt::CoercedWriterAttributeRecruiterInterface<double>& frequency,
                        midt::CoercedWriterRecruiterInterface<std::uint64_t>& ncoFrequency,
                        midt::CoercedWriterRecruiterInterface<double>& minNcoFreq,
                        midt::CoercedWriterRecruiterInterface<double>& maxNcoFreq);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    void write(std::uint64_t word, double frequency, double minimum, double maximum);

    DesiredStdFuncPath path_;
    DesiredNcoFrequency oscillator_;
    midt::AttributeCoercedWriterAccessor<double> frequency_;
    midt::CoercedWriterAccessor<std::uint64_t> ncoFrequency_;
    midt::CoercedWriterAccessor<double> minNcoFreq_;
    midt::CoercedWriterAccessor<double> maxNcoFreq_;
};

// The oscillator's mode flags: square wave, sine, noise or DC; all false for the waveforms played from
// the lookup buffer.
class NcoWaveformTypeBuilder : public midt::BuilderBase {
public:
    NcoWaveformTypeBuilder(midt::Dependency& parent,
                           midt::CoercedReaderRecruiterInterface<WfmType>& stdFuncWfmType,
                           ChannelEngineSettingsNodes& engineSettings);

    void resolve() override;

private:
    midt::CoercedReaderAccessor<WfmType> stdFuncWfmType_;
    midt::CoercedWriterAccessor<bool> useSquareWave_;
    midt::CoercedWriterAccessor<bool> useSineWave_;
    midt::CoercedWriterAccessor<bool> useNoise_;
    midt::CoercedWriterAccessor<bool> useDcStdFunc_;
};

// The DC level word: the DC offset, within half the validated voltage either way, as a fraction of the
// validated voltage in the lookup buffer's sample width. In every output mode. A validated voltage of 0 or
// one that is not finite (a load of 0 ohms) gives the word 0. The standard-function chain's range check
// computes the same limits from the desired values for a check of the offset.
class StdFuncDcValueBuilder : public midt::BuilderBase {
public:
    StdFuncDcValueBuilder(midt::Dependency& parent,
                          midt::DesiredReaderAttributeRecruiterInterface<double>& dcOffset,
                          midt::CoercedReaderRecruiterInterface<double>& validatedVpp,
                          midt::CoercedReaderRecruiterInterface<unsigned long>& bitWidth,
                          midt::CoercedWriterRecruiterInterface<std::uint32_t>& dcStdFuncValue);

    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<double> dcOffset_;
    midt::CoercedReaderAccessor<double> validatedVpp_;
    midt::CoercedReaderAccessor<unsigned long> bitWidth_;
    midt::CoercedWriterAccessor<std::uint32_t> dcStdFuncValue_;
};

// The square wave's edge and timing words and the realised duty cycle; zeros (and a duty cycle of 0) for
// every other waveform. Everything comes from the desired values, for a commit and a check alike: the
// waveform type, and the square wave's duty cycle, frequency (as its oscillator word makes it) and edge
// times. A check of any of these, of the output mode or of the frequency-list handle runs the square wave's
// limits as the resolve would. The duty-cycle limits the frequency sets tie the two: a duty cycle refused
// there names the frequency and its value too.
class NcoSquareWaveBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    NcoSquareWaveBuilder(midt::Dependency& parent,
                         midt::CoercedWriterAttributeRecruiterInterface<double>& dutyCycle,
                         const StdFuncPathInputs& path,
                         midt::DesiredReaderAttributeRecruiterInterface<double>& frequency,
                         midt::DesiredReaderAttributeRecruiterInterface<double>& fallTime,
                         midt::DesiredReaderAttributeRecruiterInterface<double>& riseTime,
                         VelmarDeviceConstants& constants, ChannelEngineSettingsNodes& engineSettings);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    // What a square wave is made of, as the user asked for it.
    struct Request {
        double dutyCycle;
        double frequency;
        double fallTime;
        double riseTime;
    };
    Request desired() const;
    // The place of `attribute`'s value in `request`; none for an attribute it does not hold.
    double* placeOf(Request& request, const AttributeIdentity& attribute) const;
    // The square wave of the request, refused as the board's limits refuse it.
    void calculate(qxvelmarkbdtypes::SquareWaveSettings& square, double& realisedDutyCycle,
                   const Request& request) const;

    midt::AttributeCoercedWriterAccessor<double> dutyCycle_;
    DesiredStdFuncPath path_;
    DesiredNcoFrequency oscillator_;
    midt::AttributeDesiredReaderAccessor<double> frequency_;
    midt::AttributeDesiredReaderAccessor<double> fallTime_;
    midt::AttributeDesiredReaderAccessor<double> riseTime_;
    midt::CoercedReaderAccessor<double> minimumRiseTime_;
    midt::CoercedReaderAccessor<double> frontEndRiseTime_;
    midt::CoercedWriterAccessor<std::uint32_t> fallTimeScaleFactor_;
    midt::CoercedWriterAccessor<std::int8_t> fallTimePrescale_;
    midt::CoercedWriterAccessor<std::uint32_t> riseTimeScaleFactor_;
    midt::CoercedWriterAccessor<std::int8_t> riseTimePrescale_;
    midt::CoercedWriterAccessor<std::uint64_t> highTimeEnd_;
    midt::CoercedWriterAccessor<std::uint64_t> fallEdgeEnd_;
    midt::CoercedWriterAccessor<std::uint64_t> lowTimeEnd_;
    SquareWaveCalculator calculator_;
};

// The start-phase word, for the oscillator and the frequency list alike: the requested phase less the
// phase the signal runs through during the channel's delay (absolute delay plus whole lockstep sample
// delays), which is published. The realised phase is the requested one folded into [0, 360) and quantised;
// a DC waveform gets the word 0 and keeps the requested phase.
class NcoPhaseBuilder : public midt::BuilderBase {
public:
    NcoPhaseBuilder(midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<WfmType>& stdFuncWfmType,
                    midt::CoercedReaderRecruiterInterface<double>& frequency,
                    midt::CoercedReaderAttributeRecruiterInterface<double>& fineTimebaseAdjustmentRange,
                    midt::CoercedReaderAttributeRecruiterInterface<double>& absoluteDelay,
                    midt::CoercedReaderRecruiterInterface<std::uint16_t>& lockstepIntegerSampleDelay,
                    midt::CoercedWriterAttributeRecruiterInterface<double>& startPhase,
                    midt::CoercedWriterRecruiterInterface<std::uint32_t>& ncoPhase,
                    midt::CoercedWriterRecruiterInterface<std::uint32_t>& frequencyListStartPhase,
                    midt::CoercedWriterRecruiterInterface<double>& lockstepAppliedAdjustmentInSeconds);

    void resolve() override;

private:
    midt::CoercedReaderAccessor<WfmType> stdFuncWfmType_;
    midt::CoercedReaderAccessor<double> frequency_;
    midt::AttributeCoercedReaderAccessor<double> fineTimebaseAdjustmentRange_;
    midt::AttributeCoercedReaderAccessor<double> absoluteDelay_;
    midt::CoercedReaderAccessor<std::uint16_t> lockstepIntegerSampleDelay_;
    midt::AttributeCoercedWriterAccessor<double> startPhase_;
    midt::CoercedWriterAccessor<std::uint32_t> ncoPhase_;
    midt::CoercedWriterAccessor<std::uint32_t> frequencyListStartPhase_;
    midt::CoercedWriterAccessor<double> lockstepAppliedAdjustmentInSeconds_;
};

}  // namespace qxVelmarQXFgenPlugin
