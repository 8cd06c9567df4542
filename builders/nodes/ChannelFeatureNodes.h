#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boardInterface/KernelSettingRecords.h"
#include "frameworks/enums/AnalogPath.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/TerminalConfiguration.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "hardware/settings/SettingEnumerations.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"

// The values that builders compute for one channel and other builders read. Every group builds its nodes
// in member order and destroys them in reverse; display names repeat across groups and channels, the
// owning channel tells them apart. Numeric, boolean and enumeration nodes hold no meaningful value until
// their writer has resolved.
//
// Thread: that of the tree. Every builder attached to a node must be destroyed before the node.
namespace qxVelmarQXFgenPlugin {

using PathSelect = velmarRegMaps::QXFGEN6634ChannelConstants::nPathSelectReg::nPathSelect::tPathSelect;
template <typename T>
using Intermediate = midt::IntermediateNode<T>;

// The analog-path values that the arbitrary-waveform and standard-function features both compute.
struct AnalogFeatureNodes {
    AnalogFeatureNodes();

    Intermediate<bool> afeFilterEnabled{"afeFilterEnabled"};
    Intermediate<double> validatedVpp{"validatedVpp"};
    Intermediate<double> validatedOffset{"validatedOffset"};
    Intermediate<AnalogPath> coercedAnalogPath{"coercedAnalogPath"};
    Intermediate<bool> useHighGainPath{"useHighGainPath"};
    Intermediate<bool> forceHighGain{"forceHighGain"};
    Intermediate<qxvelmarkbdtypes::AfeGainSettings> gainSettings{"gainSettings"};
    Intermediate<std::uint16_t> offset{"offset"};
    Intermediate<qxvelmarkbdtypes::DigitalCorrectionSettings> digitalCorrectionSettings{
        "digitalCorrectionSettings"};
};

// Arbitrary waveform and script generation.
struct ArbWfmFeatureNodes {
    Intermediate<bool> featureEnabled{"arb wfm feature enabled"};
    Intermediate<std::string> activeWfm{"activeWfm"};
    midt::ConstNode<std::string> scriptName{"scriptName", qxwfmscriptcompiler::kArbWaveformScriptName};
    Intermediate<std::string> scriptContent{"scriptContent"};
    Intermediate<bool> canStart{"canStart"};
    AnalogFeatureNodes analog;
    Intermediate<std::int32_t> arbWfmHandle{"arbWfmHandle"};
    Intermediate<std::vector<std::uint32_t>> markers{"markers"};
    Intermediate<PathSelect> fpgaPathSelect{"fpgaPathSelect"};
    Intermediate<double> inputSampleRate{"inputSampleRate"};
    Intermediate<double> lockstepAppliedAdjustmentInSeconds{"lockstepAppliedAdjustmentInSeconds"};
};

// Arbitrary sequences.
struct ArbSeqFeatureNodes {
    Intermediate<bool> featureEnabled{"arb seq feature enabled"};
    midt::ConstNode<std::string> scriptName{"scriptName", qxwfmscriptcompiler::kArbSequenceScriptName};
    Intermediate<std::string> scriptContent{"scriptContent"};
    Intermediate<bool> canStart{"canStart"};
    Intermediate<std::string> activeArbSeqScriptName{"activeArbSeqScriptName"};
    Intermediate<std::vector<std::string>> waveformNames{"waveformNames"};
    Intermediate<std::vector<std::uint32_t>> loopCounts{"loopCounts"};
    Intermediate<std::vector<std::uint32_t>> sampleCounts{"sampleCounts"};
    Intermediate<std::vector<std::uint32_t>> markers{"markers"};
};

// Standard functions.
struct StdFuncFeatureNodes {
    Intermediate<bool> featureEnabled{"std func feature enabled"};
    AnalogFeatureNodes analog;
    Intermediate<PathSelect> fpgaPathSelect{"fpgaPathSelect"};
    Intermediate<WfmType> stdFuncWfmType{"stdFuncWfmType"};
    Intermediate<WfmType> ncoWfmType{"ncoWfmType"};
    Intermediate<double> minNcoFreq{"minNcoFreq"};
    Intermediate<double> maxNcoFreq{"maxNcoFreq"};
    Intermediate<double> lockstepAppliedAdjustmentInSeconds{"lockstepAppliedAdjustmentInSeconds"};
};

// The feature nodes of one channel.
struct ChannelFeatureNodes {
    explicit ChannelFeatureNodes(std::int32_t channel) : channelId(channel) {}
    ChannelFeatureNodes(const ChannelFeatureNodes&) = delete;
    ChannelFeatureNodes& operator=(const ChannelFeatureNodes&) = delete;

    const std::int32_t channelId;
    Intermediate<double> aoGain{"aoGain"};
    Intermediate<double> aoOffset{"aoOffset"};
    Intermediate<double> impedanceFactor{"impedanceFactor"};
    ArbWfmFeatureNodes arbWfm;
    ArbSeqFeatureNodes arbSeq;
    StdFuncFeatureNodes stdFunc;
    Intermediate<bool> freqListFeatureEnabled{"freq list feature enabled"};
    Intermediate<WfmType> wfmType{"wfmType"};
    Intermediate<PathSelect> fpgaPathSelect{"fpgaPathSelect"};
    Intermediate<bool> scriptFeatureEnabled{"script feature enabled"};
    Intermediate<std::string> scriptName{"scriptName"};
    Intermediate<bool> canStart{"canStart"};
    Intermediate<TerminalConfiguration> terminalConfiguration{"terminalConfiguration"};
    Intermediate<OutputMode> outputMode{"outputMode"};
    Intermediate<bool> userHasSetIdleBehavior{"userHasSetIdleBehavior"};
    Intermediate<std::uint16_t> lockstepIntegerSampleDelay{"lockstepIntegerSampleDelay"};
};

}  // namespace qxVelmarQXFgenPlugin
