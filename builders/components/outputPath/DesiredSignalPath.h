#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "builders/components/outputPath/ImpedanceFactorBuilder.h"
#include "builders/components/outputPath/OutputPathBoardInterface.h"
#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/utilities/RangeChecks.h"
#include "frameworks/enums/AnalogPath.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

// What an output-path chain becomes from the session's desired values alone: the functions the chain's
// builders compute their intermediate results with at a commit, and that a check of a trial value calls
// on the values pending, so that a check and the next commit meet the same limits.
//
// Thread: that of the tree. The attributes, constants and board must outlive the readers.
namespace qxVelmarQXFgenPlugin {

namespace signalPath {

// The limits that the device constants and the channel's impedance factor (from the desired impedances)
// put on a chain's requested peak-to-peak voltage.
class VoltageRange {
public:
    VoltageRange(midt::DependencyEnabledInterface& builder, VelmarDeviceConstants& constants,
                 const ImpedanceAttributes& impedances);

    // "Maximum Vpp Hi-Z High Gain Path" and "Minimum Vpp Hi-Z Low Gain Path" at the channel's load.
    double maximumVpp() const;
    double minimumVpp() const;
    double impedanceFactor(std::optional<double> trialLoad = std::nullopt) const {
        return trialLoad ? impedanceFactor_.withLoad(*trialLoad) : impedanceFactor_.get();
    }

    // The limits tie the voltage to the load impedance: a voltage refused names the load, the desired one
    // or `trialLoad` in its place.
    TiedValue load(std::optional<double> trialLoad = std::nullopt) const;
    bool readsLoad(const AttributeIdentity& attribute) const { return impedanceFactor_.readsLoad(attribute); }
    // Checks and answers `value` of `attribute`, whose peak-to-peak voltage is `vppPerUnit` times it, at
    // the load `load` gives.
    double enforceAtLoad(double value, const AttributeIdentity& attribute, double vppPerUnit,
                         std::optional<double> trialLoad = std::nullopt) const;

private:
    midt::CoercedReaderAccessor<double> maximumVpp_;
    midt::CoercedReaderAccessor<double> minimumVpp_;
    DesiredImpedanceFactor impedanceFactor_;
};

// What the gain-path choice of a chain reads.
struct GainPathRequest {
    AnalogPath path;
    bool filterEnabled;
    double validatedVpp;
    double impedanceFactor;
    // Whether the output mode uses the chain: a chain that makes no signal bars no path.
    bool chainInUse;
};

// Only a fixed low-gain path is refused by the choice, for a voltage that needs high gain: a trial looks no
// further for another path.
constexpr bool gainPathChoiceCanRefuse(AnalogPath desired) {
    return desired == AnalogPath::kFixedLowGainAnalogPath;
}

// What a chain's trial needs to make the gain-path choice the commit makes.
struct GainPathInputs {
    OutputPathBoardInterface& board;
    midt::DesiredReaderAttributeRecruiterInterface<AnalogPath>& analogPath;
    midt::CoercedReaderRecruiterInterface<std::vector<AnalogPath>>& allowedAnalogPaths;
    std::uint32_t channel;
};

struct GainPathChoice {
    bool useHighGain;
    bool forceHighGain;
};

// The main path (0) becomes the low- or high-gain path as the calibration store decides from the validated
// voltage; the fixed paths stay, except that a fixed low-gain path for a voltage that needs high gain is
// refused with 0xBFFA9056 naming `attribute` while the chain is in use.
GainPathChoice chooseGainPath(OutputPathBoardInterface& board, std::uint32_t channel,
                              const AttributeIdentity& attribute, const GainPathRequest& request);

}  // namespace signalPath

// The front-end filter is off only for an oscillator sine.
constexpr bool afeFilterEnabledFor(WfmType waveform) {
    return waveform != WfmType::kSine;
}

// The attributes and parts whose desired values give a channel's standard-function chain.
struct StdFuncPathInputs {
    midt::DesiredReaderAttributeRecruiterInterface<OutputMode>& outputMode;
    midt::DesiredReaderAttributeRecruiterInterface<WfmType>& waveform;
    midt::DesiredReaderAttributeRecruiterInterface<int>& freqListHandle;
    midt::DesiredReaderAttributeRecruiterInterface<double>& amplitude;
    midt::DesiredReaderAttributeRecruiterInterface<AnalogPath>& analogPath;
    ImpedanceAttributes impedances;
    VelmarDeviceConstants& constants;
    OutputPathBoardInterface& board;
    std::uint32_t channel;
};

// The standard-function chain from the desired values: the output mode and waveform within what the board
// allows, the waveform type (that of the selected frequency list in frequency-list mode), the validated
// voltage and the gain path. A pending value the chain needs and the commit refuses is refused here with the
// commit's code and text. A change of the frequency-list table marks the builder that reads it.
class DesiredStdFuncPath {
public:
    DesiredStdFuncPath(midt::BuilderBase& builder, const StdFuncPathInputs& inputs);

    OutputMode outputMode() const;
    WfmType waveform() const;
    // Whether the waveform reads `attribute` (the output mode, the function waveform, the frequency-list
    // handle), and the waveform with `trial` as its value, the others at their desired values.
    bool readsWaveform(const AttributeIdentity& attribute) const;
    WfmType waveform(const AttributeIdentity& attribute, double trial) const;
    // The amplitude is tested where the chain is in use and plays no DC; the second, with `trial` as the value
    // of `attribute` (one the waveform reads), the others at their desired values.
    bool testsAmplitude() const;
    bool testsAmplitude(const AttributeIdentity& attribute, double trial) const;
    const midt::AttributeDesiredReaderAccessor<double>& amplitude() const { return amplitude_; }
    // `amplitude` within the limits of the load impedance, which a refusal names.
    double checkedAmplitude(double amplitude) const;
    bool readsLoad(const AttributeIdentity& attribute) const { return limits_.readsLoad(attribute); }
    // The tested amplitude, or else the largest voltage, at the desired load or `trialLoad`.
    double validatedVpp(std::optional<double> trialLoad = std::nullopt) const;
    // The amplitude as asked where it is tested, or else the largest voltage, whether or not the load's
    // limits take it: an amplitude past them is the amplitude's refusal, not that of a value it bounds.
    double requestedVpp() const;
    // The gain path requestedVpp asks for; the second with `trial` as the analog path asked.
    bool useHighGainPath() const;
    bool useHighGainPath(AnalogPath trial) const;
    // The choice with the desired path for `vpp` at the desired load or `trialLoad`: a trial of a voltage
    // the fixed low-gain path cannot reach meets the commit's refusal naming the path.
    void checkGainPathFor(double vpp, std::optional<double> trialLoad = std::nullopt) const;
    // The same with `trial` as the value of `attribute` (one the waveform reads): the voltage the waveform
    // asks and whether the chain is in use follow the trial.
    void checkGainPathWith(const AttributeIdentity& attribute, double trial) const;
    const midt::AttributeDesiredReaderAccessor<AnalogPath>& analogPath() const { return analogPath_; }

private:
    signalPath::GainPathChoice gainPathChoice(AnalogPath trial, double vpp, std::optional<double> trialLoad,
                                              WfmType waveform, OutputMode mode) const;
    WfmType waveformOf(OutputMode outputMode, WfmType functionWaveform, int freqListHandle) const;

    midt::AttributeDesiredReaderAccessor<OutputMode> outputMode_;
    midt::CoercedReaderAccessor<std::vector<OutputMode>> allowedOutputModes_;
    midt::AttributeDesiredReaderAccessor<WfmType> waveform_;
    midt::CoercedReaderAccessor<std::vector<WfmType>> allowedWaveforms_;
    midt::AttributeDesiredReaderAccessor<int> freqListHandle_;
    midt::AttributeDesiredReaderAccessor<double> amplitude_;
    midt::AttributeDesiredReaderAccessor<AnalogPath> analogPath_;
    midt::CoercedReaderAccessor<std::vector<AnalogPath>> allowedAnalogPaths_;
    signalPath::VoltageRange limits_;
    OutputPathBoardInterface& board_;
    const std::uint32_t channel_;
};

}  // namespace qxVelmarQXFgenPlugin
