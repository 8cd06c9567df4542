#include "builders/components/arbwfm/ActiveArbWfmBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/WaveformHandles.h"

namespace qxVelmarQXFgenPlugin {

ActiveArbWfmBuilder::ActiveArbWfmBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                                         midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
                                         midt::CoercedWriterRecruiterInterface<std::string>& activeWfm,
                                         WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "Arbitrary Waveform Mode Active Waveform Builder"),
      waveformHandle_(getDependencyEnabled(), waveformHandle),
      activeWfm_(getDependencyEnabled(), activeWfm),
      engine_(&engine) {
    hangAlsoUnder(*this, allocateRoot);
    dependOn(*this, *engine.getWaveformTable().getDependencyNode());
}

void ActiveArbWfmBuilder::resolve() {
    const WaveformEntry* active = activeWaveform(engine_->getWaveformTable(), waveformHandle_.getDesired());
    activeWfm_.set(active ? active->getName() : std::string());
}

// A user's handle names a waveform the session holds, or none (-1): a deleted one's is refused as one never
// made, so that no waveform made later under the handle again is played without the user's word.
void ActiveArbWfmBuilder::checkNamedTrial(const AttributeIdentity& attribute, double trial) const {
    if (reads(waveformHandle_, attribute))
        requireWaveformHandleFound(engine_->getWaveformTable(), attribute, trialAs<int>(trial));
}

WaveformEntry* ActiveArbWfmBuilder::activeWaveform(WaveformTableInterface& waveforms, std::int32_t desired) {
    auto handle = static_cast<std::uint32_t>(desired);
    if (handle == static_cast<std::uint32_t>(kNoWaveformHandle) &&
        (!waveforms.getSingleUnnamedWaveformHandle(handle) ||
         handle == static_cast<std::uint32_t>(kNoWaveformHandle)))
        return nullptr;
    if (!waveforms.containsHandle(handle))
        return nullptr;
    return waveforms.findWaveformEntryByHandle(handle)->second.get();
}

}  // namespace qxVelmarQXFgenPlugin
