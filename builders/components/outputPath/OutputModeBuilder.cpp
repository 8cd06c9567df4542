/*
 * Routes the results of one of two signal chains, arbitrary waveform or standard function, into
 * the channel's analog and engine settings according to the output mode. selectionFor maps the
 * mode to a chain, a path select, an optional waveform reader and a frequency-list flag; resolve
 * then copies what that selection points to into the output nodes. No gain or offset is computed
 * here: the values are taken as the chains' nodes hold them.
 */
#include "builders/components/outputPath/OutputModeBuilder.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using GainPath = velmarRegMaps::nVelmarAfeCpldRegMap::tAfePathSelect;

// The register field takes 1 or 2, not a plain boolean, so resolve translates useHighGainPath:
// false gives 1 and true gives 2.
constexpr GainPath kLowGainPath{1};
constexpr GainPath kHighGainPath{2};

[[noreturn]] void throwUnknownOutputMode() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                      [](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment("wrong enum!"); });
}

}  // namespace

OutputModeBuilder::ChainResults::ChainResults(
    midt::DependencyEnabledInterface& builder, AnalogFeatureNodes& chain,
    midt::CoercedReaderRecruiterInterface<PathSelect>& fpgaPathSelect)
    : useHighGainPath(builder, chain.useHighGainPath),
      gainSettings(builder, chain.gainSettings),
      offset(builder, chain.offset),
      digitalCorrectionSettings(builder, chain.digitalCorrectionSettings),
      fpgaPathSelect(builder, fpgaPathSelect),
      coercedAnalogPath(builder, chain.coercedAnalogPath) {}

OutputModeBuilder::OutputModeBuilder(midt::Dependency& parent,
                                     midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
                                     ChannelFeatureNodes& channelNodes,
                                     ChannelAnalogSettingsNodes& analogSettings,
                                     ChannelEngineSettingsNodes& engineSettings,
                                     midt::CoercedWriterAttributeRecruiterInterface<AnalogPath>& analogPath)
    : BuilderBase(parent, "Output Mode Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      arbWfm_(getDependencyEnabled(), channelNodes.arbWfm.analog, channelNodes.arbWfm.fpgaPathSelect),
      stdFunc_(getDependencyEnabled(), channelNodes.stdFunc.analog, channelNodes.stdFunc.fpgaPathSelect),
      stdFuncWfmType_(getDependencyEnabled(), channelNodes.stdFunc.stdFuncWfmType),
      channelWfmType_(getDependencyEnabled(), channelNodes.wfmType),
      channelFpgaPathSelect_(getDependencyEnabled(), channelNodes.fpgaPathSelect),
      afeFilterEnable_(getDependencyEnabled(), analogSettings.afeFilterEnable),
      gainPath_(getDependencyEnabled(), analogSettings.gainPath),
      gainSettings_(getDependencyEnabled(), analogSettings.gainSettings),
      offset_(getDependencyEnabled(), analogSettings.offset),
      digitalCorrectionSettings_(getDependencyEnabled(), engineSettings.digitalCorrectionSettings),
      pathSelect_(getDependencyEnabled(), engineSettings.pathSelect),
      analogPath_(getDependencyEnabled(), analogPath),
      ncoWfmType_(getDependencyEnabled(), channelNodes.stdFunc.ncoWfmType) {}

// The frequency-list mode shares the standard-function chain's gain, offset and correction, but
// takes its path select and waveform from the channel's own nodes. The null waveform of the
// arbitrary modes tells resolve that no oscillator waveform is in play.
OutputModeBuilder::Selection OutputModeBuilder::selectionFor(OutputMode mode) const {
    switch (mode) {
        case OutputMode::kOutputFunc:
            return {stdFunc_, stdFunc_.fpgaPathSelect, &stdFuncWfmType_, 0};
        case OutputMode::kOutputArb:
        case OutputMode::kOutputSeq:
        case OutputMode::kOutputScript:
            return {arbWfm_, arbWfm_.fpgaPathSelect, nullptr, 0};
        case OutputMode::kOutputFreqList:
            return {stdFunc_, channelFpgaPathSelect_, &channelWfmType_, 1};
    }
    // Reached only by a value that matches no case above.
    throwUnknownOutputMode();
}

void OutputModeBuilder::resolve() {
    // Selecting comes before the first write, so an unknown mode throws with every output node
    // untouched.
    const Selection selection = selectionFor(outputMode_.get());
    // The arbitrary-waveform chain leaves the oscillator at its sine, but keeps the filter.
    const WfmType waveform = selection.waveform ? selection.waveform->get() : WfmType::kSine;
    // The pointer test separates a sine that is really played from the fallback sine above. In
    // kOutputArb the waveform is kSine but the pointer is null, so this is false and the filter
    // stays on; in kOutputFunc with kSine it is true and the filter goes off.
    const bool oscillatorSine = selection.waveform && waveform == WfmType::kSine;
    const ChainResults& chain = selection.chain;
    afeFilterEnable_.set(!oscillatorSine);
    gainPath_.set(chain.useHighGainPath.get() ? kHighGainPath : kLowGainPath);
    gainSettings_.set(chain.gainSettings.get());
    offset_.set(chain.offset.get());
    digitalCorrectionSettings_.set(chain.digitalCorrectionSettings.get());
    // The attribute's coerced path follows the selected chain, so a change of mode can change it
    // while the desired path stays the same.
    analogPath_.setCoerced(chain.coercedAnalogPath.get());
    // Path and frequency-list flag are written as one value, so a reader of the node never sees
    // the path of one mode with the flag of another.
    pathSelect_.set(
        {.path = selection.fpgaPathSelect.get(), .frequencyListMode = selection.frequencyListSelect});
    // Written in every mode: the arbitrary modes store kSine here, which replaces the waveform
    // left by an earlier standard-function or frequency-list mode.
    ncoWfmType_.set(waveform);
}

}  // namespace qxVelmarQXFgenPlugin
