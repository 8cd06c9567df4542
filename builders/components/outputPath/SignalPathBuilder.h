#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include "builders/utilities/RangeChecks.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

#include "builders/components/outputPath/DesiredSignalPath.h"
#include "builders/components/outputPath/ImpedanceFactorBuilder.h"
#include "builders/components/outputPath/OutputPathBoardInterface.h"
#include "builders/components/outputPath/OutputPathModes.h"
#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "frameworks/enums/AnalogPath.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

// The builders of a channel's output path, the chain that turns the requested signal size and offset into
// the front end's gain path, attenuation and offset codes and the FPGA's digital correction. Each output
// path (arbitrary waveform, standard function) has its own chain, which writes its own feature nodes; the
// output mode builder copies the active chain's results into the committed settings.
//
// Thread: that of the tree. The board, nodes and attributes must outlive the builders.
namespace qxVelmarQXFgenPlugin {

// Turns the analog-path attribute into the gain path of one output path's chain: the main path (0) becomes
// the low- (2) or high-gain path (3) as the calibration store decides from the chain's validated
// peak-to-peak voltage; the fixed paths stay. Refuses a path outside "Allowed Analog Paths" (0xBFFA0010) and,
// while the output mode uses the chain, a fixed low-gain path for a voltage that needs high gain
// (0xBFFA9056); a refusal writes nothing. A chain the output mode does not use makes no signal, so its
// voltage bars no path: it keeps the fixed low-gain path asked for. A check of a path refuses one outside
// the allowed paths alike.
class AnalogPathBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    AnalogPathBuilder(OutputPathBoardInterface& board, midt::Dependency& parent,
                      midt::DesiredReaderAttributeRecruiterInterface<AnalogPath>& analogPath,
                      midt::CoercedReaderRecruiterInterface<std::vector<AnalogPath>>& allowedAnalogPaths,
                      ChannelFeatureNodes& channelNodes, AnalogFeatureNodes& chain,
                      OutputModePredicate usesChain, std::uint32_t channel);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    OutputPathBoardInterface& board_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    const OutputModePredicate usesChain_;
    midt::AttributeDesiredReaderAccessor<AnalogPath> analogPath_;
    midt::CoercedReaderAccessor<std::vector<AnalogPath>> allowedAnalogPaths_;
    midt::CoercedReaderAccessor<bool> afeFilterEnabled_;
    midt::CoercedReaderAccessor<double> validatedVpp_;
    midt::CoercedReaderAccessor<double> impedanceFactor_;
    midt::CoercedWriterAccessor<AnalogPath> coercedAnalogPath_;
    midt::CoercedWriterAccessor<bool> useHighGainPath_;
    midt::CoercedWriterAccessor<bool> forceHighGain_;
    const std::uint32_t channel_;
};

namespace signalPath {

// The limits a chain's requested peak-to-peak voltage must keep, and the chain's nodes for the validated
// voltage and offset, in construction order.
class VoltageLimits {
public:
    VoltageLimits(midt::DependencyEnabledInterface& builder, VelmarDeviceConstants& constants,
                  const ImpedanceAttributes& impedances, AnalogFeatureNodes& chain);

    double maximumVpp() const { return range_.maximumVpp(); }
    double minimumVpp() const { return range_.minimumVpp(); }
    const VoltageRange& range() const { return range_; }
    void write(double validatedVpp, double validatedOffset);

private:
    VoltageRange range_;
    midt::CoercedWriterAccessor<double> validatedVpp_;
    midt::CoercedWriterAccessor<double> validatedOffset_;
};

// The common inputs and outputs of the two gain and offset builders, in their construction order, and the
// calibration store's calculation over them.
class GainAndOffsetCalculation {
public:
    GainAndOffsetCalculation(midt::DependencyEnabledInterface& builder,
                             midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain,
                             midt::CoercedReaderRecruiterInterface<double>& impedanceFactor,
                             AnalogFeatureNodes& chain,
                             midt::CoercedWriterAttributeRecruiterInterface<double>& amplitude,
                             midt::CoercedWriterAttributeRecruiterInterface<double>& offset);

    // Runs the calculation at `frequency` when one is given, and writes its results; writes the neutral
    // settings otherwise.
    void write(OutputPathBoardInterface& board, std::uint32_t channel, std::optional<double> frequency);

private:
    midt::AttributeCoercedReaderAccessor<double> digitalGain_;
    midt::CoercedReaderAccessor<double> impedanceFactor_;
    midt::CoercedReaderAccessor<double> validatedVpp_;
    midt::CoercedReaderAccessor<double> validatedOffset_;
    midt::CoercedReaderAccessor<bool> useHighGainPath_;
    midt::CoercedReaderAccessor<bool> forceHighGain_;
    midt::CoercedReaderAccessor<bool> afeFilterEnabled_;
    // Declared outputs only: reading these attributes resolves the chain first; they are never written.
    midt::AttributeCoercedWriterAccessor<double> amplitude_;
    midt::AttributeCoercedWriterAccessor<double> offset_;
    midt::CoercedWriterAccessor<qxvelmarkbdtypes::AfeGainSettings> gainSettings_;
    midt::CoercedWriterAccessor<std::uint16_t> offsetCode_;
    midt::CoercedWriterAccessor<qxvelmarkbdtypes::DigitalCorrectionSettings> digitalCorrectionSettings_;
};

}  // namespace signalPath

namespace arbwfm {

// Validates the arbitrary gain (half the peak-to-peak voltage) and offset in the arbitrary-waveform,
// sequence and script modes (the desired output mode: a mode the board lacks is refused by its own check) and publishes them as the chain's validated voltage and offset; 0 and 0 in the
// other modes. The gain is tested first; a refusal (0xBFFA0010) writes nothing.
class GainAndOffsetRangeCheckBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    GainAndOffsetRangeCheckBuilder(midt::Dependency& parent, VelmarDeviceConstants& constants,
                                   ChannelFeatureNodes& channelNodes,
                                   midt::DesiredReaderAttributeRecruiterInterface<OutputMode>& outputMode,
                                   const ImpedanceAttributes& impedances,
                                   midt::DesiredReaderAttributeRecruiterInterface<double>& gain,
                                   midt::DesiredReaderAttributeRecruiterInterface<double>& offset,
                                   const signalPath::GainPathInputs& gainPath);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    bool usesChain() const;
    // The gain at the load impedance, the desired one or `trialLoad`: a refusal names the load.
    double checkedGain(double gain, std::optional<double> trialLoad = std::nullopt) const;
    // Within the gain either way, once the gain passed its limits: a refusal names the gain.
    double checkedOffset(double offset, double gain) const;
    // The gain, then the offset, then the fixed gain path, with `trial` in place of the attribute it is
    // the value of.
    void checkGainAndOffset(const AttributeIdentity& attribute, double trial) const;

    midt::AttributeDesiredReaderAccessor<OutputMode> outputMode_;
    midt::AttributeDesiredReaderAccessor<double> gain_;
    midt::AttributeDesiredReaderAccessor<double> offset_;
    signalPath::VoltageLimits limits_;
    midt::AttributeDesiredReaderAccessor<AnalogPath> analogPath_;
    midt::CoercedReaderAccessor<std::vector<AnalogPath>> allowedAnalogPaths_;
    OutputPathBoardInterface& board_;
    const std::uint32_t channel_;
};

// The arbitrary-waveform chain's front-end gain settings, offset DAC code and digital correction, computed
// at 0 Hz in the arbitrary-waveform, sequence and script modes; the neutral settings in the others.
class GainAndOffsetBuilder : public midt::BuilderBase {
public:
    GainAndOffsetBuilder(OutputPathBoardInterface& board, midt::Dependency& parent,
                         midt::CoercedWriterAttributeRecruiterInterface<double>& gain,
                         midt::CoercedWriterAttributeRecruiterInterface<double>& offset,
                         midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain,
                         ChannelFeatureNodes& channelNodes, std::uint32_t channel);

    void resolve() override;

private:
    OutputPathBoardInterface& board_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    signalPath::GainAndOffsetCalculation calculation_;
    const std::uint32_t channel_;
};

}  // namespace arbwfm

namespace stdfunc {

// Validates the standard-function amplitude (the peak-to-peak voltage) and DC offset in the
// standard-function and frequency-list modes and publishes them as the chain's validated voltage and
// offset. A DC waveform, and every other mode, gets the largest voltage and offset 0 without a test. The
// amplitude is tested first; a refusal (0xBFFA0010) writes nothing. Mode, waveform and limits come from the
// desired values, for a commit and a check alike.
class GainAndOffsetRangeCheckBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    GainAndOffsetRangeCheckBuilder(midt::Dependency& parent, ChannelFeatureNodes& channelNodes,
                                   const StdFuncPathInputs& path,
                                   midt::DesiredReaderAttributeRecruiterInterface<double>& dcOffset);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    // The validated voltage gives the DC offset's limits; a tested amplitude is the value they are tied to.
    double checkedDcOffset(double offset, double vpp, bool amplitudeTested) const;

    DesiredStdFuncPath path_;
    midt::AttributeDesiredReaderAccessor<double> dcOffset_;
    midt::CoercedWriterAccessor<double> validatedVpp_;
    midt::CoercedWriterAccessor<double> validatedOffset_;
};

// The standard-function chain's front-end gain settings, offset DAC code and digital correction, computed
// at the standard-function frequency in the standard-function and frequency-list modes; the neutral
// settings in the others.
class GainAndOffsetBuilder : public midt::BuilderBase {
public:
    GainAndOffsetBuilder(OutputPathBoardInterface& board, midt::Dependency& parent,
                         midt::CoercedReaderRecruiterInterface<WfmType>& stdFuncWfmType,
                         midt::CoercedReaderRecruiterInterface<double>& frequency,
                         midt::CoercedWriterAttributeRecruiterInterface<double>& amplitude,
                         midt::CoercedWriterAttributeRecruiterInterface<double>& dcOffset,
                         midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain,
                         ChannelFeatureNodes& channelNodes, std::uint32_t channel);

    void resolve() override;

private:
    OutputPathBoardInterface& board_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    // An input only: the waveform type acts through the values other builders derive from it.
    midt::CoercedReaderAccessor<WfmType> stdFuncWfmType_;
    midt::CoercedReaderAccessor<double> frequency_;
    signalPath::GainAndOffsetCalculation calculation_;
    const std::uint32_t channel_;
};

// Sets the channel's fixed DAC value to 0: in standard-function mode the oscillator produces the DC level.
class FixedDACBuilder : public midt::BuilderBase {
public:
    FixedDACBuilder(midt::Dependency& parent,
                    midt::CoercedWriterRecruiterInterface<std::uint16_t>& fixedDacValue);

    void resolve() override;

private:
    midt::CoercedWriterAccessor<std::uint16_t> fixedDacValue_;
};

// Selects the oscillator as the standard-function chain's FPGA data path.
class FpgaPathSelectBuilder : public midt::BuilderBase {
public:
    FpgaPathSelectBuilder(midt::Dependency& parent,
                          midt::CoercedWriterRecruiterInterface<PathSelect>& fpgaPathSelect);

    void resolve() override;

private:
    midt::CoercedWriterAccessor<PathSelect> fpgaPathSelect_;
};

}  // namespace stdfunc

}  // namespace qxVelmarQXFgenPlugin
