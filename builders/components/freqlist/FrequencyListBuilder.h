#pragma once

#include <cstdint>
#include <vector>
#include "frameworks/midt/builders/TrialValueCheck.h"

#include "builders/components/outputPath/DesiredSignalPath.h"
#include "builders/components/outputPath/OutputPathBoardInterface.h"
#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/settings/NcoFrequencyCalculator.h"
#include "builders/settings/NcoSquareWaveCalculator.h"
#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/settings/FrequencyListData.h"

namespace qxVelmarQXFgenPlugin {

// Turns the frequency list that the handle selects (the only one when the handle is -1) into the board's
// step records: frequency word, duration in data-clock ticks (saturated at 48 bits), the step's calibrated
// digital correction and, for a square wave, the edge and timing words. It also publishes the list's
// waveform type. Outside frequency-list mode, or when the handle selects no list (none made, or the one it
// named deleted), it writes a sine and no records, which the engine refuses at the commit. A change of the
// board's frequency-list table reruns it.
//
// Refusals write nothing: a frequency, duty cycle or edge the calculators refuse (0xBFFA0010), a step
// duration outside the device's limits (0xBFFA4010, naming the step). A square step's frequency sets the
// limits of the duty cycle: a duty cycle refused there names the frequency-list handle and its value too. A
// check of the duty cycle or of an edge time reads the output mode, the selected list and the square wave's
// other values as the next commit will, from the desired values, and meets the limits of every step.
//
// Thread: that of the tree. The board, nodes, attributes and constants must outlive the builder.
class FrequencyListBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    FrequencyListBuilder(
        midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& freqListHandle,
        midt::CoercedReaderRecruiterInterface<double>& validatedVpp,
        midt::CoercedReaderRecruiterInterface<double>& validatedOffset,
        midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain,
        midt::DesiredReaderAttributeRecruiterInterface<double>& dutyCycle,
        midt::DesiredReaderAttributeRecruiterInterface<double>& riseTime,
        midt::DesiredReaderAttributeRecruiterInterface<double>& fallTime,
        midt::CoercedWriterRecruiterInterface<std::vector<qxvelmarkbdtypes::FrequencyListData>>&
            frequencyListDataArray,
        ChannelFeatureNodes& channelNodes, VelmarDeviceConstants& constants, OutputPathBoardInterface& board,
        const StdFuncPathInputs& path);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    using Records = std::vector<qxvelmarkbdtypes::FrequencyListData>;
    // The square steps' duty cycle and edge times, as the user asked for them.
    struct SquareRequest {
        double dutyCycle;
        double riseTime;
        double fallTime;
    };

    std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings> corrections(
        const std::vector<double>& frequencies);
    qxvelmarkbdtypes::FrequencyListData stepRecord(WfmType waveform, double frequency);
    // The square wave of one step at the frequency its word makes, refused as the board's limits refuse it.
    void squareStep(qxvelmarkbdtypes::SquareWaveSettings& square, double realisedFrequency,
                    const SquareRequest& request) const;
    void checkFrequencies(WfmType waveform, const std::vector<double>& frequencies) const;
    std::uint64_t checkedDurationTicks(std::size_t step, double duration) const;

    midt::AttributeDesiredReaderAccessor<int> freqListHandle_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::CoercedReaderAccessor<double> validatedVpp_;
    midt::CoercedReaderAccessor<double> validatedOffset_;
    midt::CoercedReaderAccessor<double> impedanceFactor_;
    midt::CoercedReaderAccessor<bool> useHighGainPath_;
    midt::CoercedReaderAccessor<bool> forceHighGain_;
    midt::CoercedReaderAccessor<bool> afeFilterEnabled_;
    midt::AttributeCoercedReaderAccessor<double> digitalGain_;
    midt::AttributeDesiredReaderAccessor<double> dutyCycle_;
    midt::AttributeDesiredReaderAccessor<double> riseTime_;
    midt::AttributeDesiredReaderAccessor<double> fallTime_;
    midt::CoercedReaderAccessor<double> minimumRiseTime_;
    midt::CoercedReaderAccessor<double> frontEndRiseTime_;
    midt::CoercedReaderAccessor<double> dataClockFrequency_;
    midt::CoercedReaderAccessor<double> samplesPerCycle_;
    midt::CoercedReaderAccessor<double> minNcoFreq_;
    midt::CoercedReaderAccessor<double> maxNcoFreq_;
    midt::CoercedReaderAccessor<double> minimumStepDuration_;
    midt::CoercedReaderAccessor<double> maximumStepDuration_;
    midt::CoercedWriterAccessor<WfmType> wfmType_;
    midt::CoercedWriterAccessor<Records> frequencyListDataArray_;
    OutputPathBoardInterface& board_;
    DesiredStdFuncPath path_;
    const std::uint32_t channel_;
    NcoFrequencyCalculator frequencyCalculator_;
    SquareWaveCalculator squareWaveCalculator_;
};

}  // namespace qxVelmarQXFgenPlugin
