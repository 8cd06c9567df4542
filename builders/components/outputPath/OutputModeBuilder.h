#pragma once

#include <cstdint>

#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "frameworks/enums/AnalogPath.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// The one place where a channel's output mode picks the results of one output-path chain and copies them
// into the committed analog and engine settings: front-end filter, gain path, gain settings, offset code,
// digital correction and FPGA path; it also publishes the chosen chain's coerced analog path and the
// waveform type the oscillator builders use. Standard-function mode takes the standard-function chain,
// frequency-list mode that chain with the channel's waveform type and path, the other modes the
// arbitrary-waveform chain. The filter is off only for an oscillator sine. An output mode outside these
// raises 0xBFFA9178 before anything is written.
//
// Thread: that of the tree. The nodes and the attribute must outlive the builder.
class OutputModeBuilder : public midt::BuilderBase {
public:
    OutputModeBuilder(midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
                      ChannelFeatureNodes& channelNodes, ChannelAnalogSettingsNodes& analogSettings,
                      ChannelEngineSettingsNodes& engineSettings,
                      midt::CoercedWriterAttributeRecruiterInterface<AnalogPath>& analogPath);

    void resolve() override;

private:
    // What one output-path chain computed, in construction order.
    struct ChainResults {
        ChainResults(midt::DependencyEnabledInterface& builder, AnalogFeatureNodes& chain,
                     midt::CoercedReaderRecruiterInterface<PathSelect>& fpgaPathSelect);

        midt::CoercedReaderAccessor<bool> useHighGainPath;
        midt::CoercedReaderAccessor<qxvelmarkbdtypes::AfeGainSettings> gainSettings;
        midt::CoercedReaderAccessor<std::uint16_t> offset;
        midt::CoercedReaderAccessor<qxvelmarkbdtypes::DigitalCorrectionSettings> digitalCorrectionSettings;
        midt::CoercedReaderAccessor<PathSelect> fpgaPathSelect;
        midt::CoercedReaderAccessor<AnalogPath> coercedAnalogPath;
    };

    // The row of an output mode: the chain, where its path and waveform come from (no waveform for the
    // arbitrary-waveform chain, which feeds the oscillator nothing) and the frequency-list flag.
    struct Selection {
        const ChainResults& chain;
        const midt::CoercedReaderAccessor<PathSelect>& fpgaPathSelect;
        const midt::CoercedReaderAccessor<WfmType>* waveform;
        std::uint8_t frequencyListSelect;
    };

    Selection selectionFor(OutputMode mode) const;

    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    ChainResults arbWfm_;
    ChainResults stdFunc_;
    midt::CoercedReaderAccessor<WfmType> stdFuncWfmType_;
    midt::CoercedReaderAccessor<WfmType> channelWfmType_;
    midt::CoercedReaderAccessor<PathSelect> channelFpgaPathSelect_;
    midt::CoercedWriterAccessor<bool> afeFilterEnable_;
    midt::CoercedWriterAccessor<velmarRegMaps::nVelmarAfeCpldRegMap::tAfePathSelect> gainPath_;
    midt::CoercedWriterAccessor<qxvelmarkbdtypes::AfeGainSettings> gainSettings_;
    midt::CoercedWriterAccessor<std::uint16_t> offset_;
    midt::CoercedWriterAccessor<qxvelmarkbdtypes::DigitalCorrectionSettings> digitalCorrectionSettings_;
    midt::CoercedWriterAccessor<qxvelmarkbdtypes::FpgaPathSelectSettings> pathSelect_;
    midt::AttributeCoercedWriterAccessor<AnalogPath> analogPath_;
    midt::CoercedWriterAccessor<WfmType> ncoWfmType_;
};

}  // namespace qxVelmarQXFgenPlugin
