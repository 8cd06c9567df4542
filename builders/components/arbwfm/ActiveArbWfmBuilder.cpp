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
