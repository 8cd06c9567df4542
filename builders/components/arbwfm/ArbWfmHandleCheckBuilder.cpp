/*
 * Checks the desired waveform handle against the engine's waveform table during resolve, and
 * throws when the lookup fails; it publishes nothing.
 */
#include "builders/components/arbwfm/ArbWfmHandleCheckBuilder.h"

#include <cstdint>

#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

ArbWfmHandleCheckBuilder::ArbWfmHandleCheckBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
    WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "Arbitrary Waveform Mode Waveform Handle Check Builder"),
      waveformHandle_(getDependencyEnabled(), waveformHandle),
      engine_(&engine) {
    // Clearing a waveform leaves the handle attribute unchanged, so only this dependency makes the
    // check run again.
    dependOn(*this, *engine.getWaveformTable().getDependencyNode());
}

void ArbWfmHandleCheckBuilder::resolve() {
    const int handle = waveformHandle_.getDesired();
    // The -1 test comes first, since the cast would turn -1 into 4294967295 and look that up as a
    // handle.
    if (handle == kNoWaveformHandle ||
        engine_->getWaveformTable().containsHandle(static_cast<std::uint32_t>(handle)))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSpecifiedWaveformNotFound, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageInt32("kUsageTypeInvalidValue", handle);
    });
}

}  // namespace qxVelmarQXFgenPlugin
