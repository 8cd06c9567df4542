/*
 * Copies the engine's current waveform limits into four integer attributes. The constructor ties
 * the builder to the waveform table, and resolve then does a single query and four writes, keeping
 * no state between runs.
 */
#include "builders/components/arbwfm/ArbWfmCapabilitiesBuilder.h"

#include "builders/components/common/BuilderWiring.h"

namespace qxVelmarQXFgenPlugin {

ArbWfmCapabilitiesBuilder::ArbWfmCapabilitiesBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                                                     Capability& quantum, Capability& maximumNumber,
                                                     Capability& minimumSize, Capability& maximumSize,
                                                     WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "Arbitrary Waveform Mode Builder"),
      quantum_(getDependencyEnabled(), quantum),
      maximumNumber_(getDependencyEnabled(), maximumNumber),
      minimumSize_(getDependencyEnabled(), minimumSize),
      maximumSize_(getDependencyEnabled(), maximumSize),
      engine_(&engine) {
    hangAlsoUnder(*this, allocateRoot);
    // No input attribute is read here, so the table's node is what brings about a new resolve when
    // waveforms come or go.
    dependOn(*this, *engine.getWaveformTable().getDependencyNode());
}

void ArbWfmCapabilitiesBuilder::resolve() {
    // One query feeds all four attributes, so that they describe the same state of the memory.
    const ArbWaveformCapabilities capabilities = engine_->queryArbWaveformCapabilities();
    maximumNumber_.setCoerced(static_cast<int>(capabilities.maximumNumberOfWaveforms));
    quantum_.setCoerced(static_cast<int>(capabilities.waveformQuantum));
    minimumSize_.setCoerced(static_cast<int>(capabilities.minimumWaveformSize));
    maximumSize_.setCoerced(static_cast<int>(capabilities.maximumWaveformSize));
}

}  // namespace qxVelmarQXFgenPlugin
