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
    activeWfm_.set(activeName());
}

std::string ActiveArbWfmBuilder::activeName() {
    WaveformTableInterface& waveforms = engine_->getWaveformTable();
    auto handle = static_cast<std::uint32_t>(waveformHandle_.getDesired());
    if (handle == static_cast<std::uint32_t>(kNoWaveformHandle) &&
        (!waveforms.getSingleUnnamedWaveformHandle(handle) ||
         handle == static_cast<std::uint32_t>(kNoWaveformHandle)))
        return "";
    if (!waveforms.containsHandle(handle))
        return "";
    return waveforms.findWaveformEntryByHandle(handle)->second->getName();
}

}  // namespace qxVelmarQXFgenPlugin
