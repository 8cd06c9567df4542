#include "builders/components/arbwfm/ArbWfmMarkerBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/WaveformHandles.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"

namespace qxVelmarQXFgenPlugin {

ArbWfmMarkerBuilder::ArbWfmMarkerBuilder(
    midt::Dependency& parent, midt::Dependency& allocateRoot,
    midt::DesiredReaderAttributeRecruiterInterface<int>& markerPosition,
    midt::CoercedReaderRecruiterInterface<std::string>& activeWfm,
    midt::DesiredWriterAttributeRecruiterInterface<std::string>& outputTerminal,
    midt::CoercedWriterRecruiterInterface<std::vector<std::uint32_t>>& markers,
    WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "Arbitrary Waveform Mode Marker Builder"),
      markerPosition_(getDependencyEnabled(), markerPosition),
      activeWfm_(getDependencyEnabled(), activeWfm),
      outputTerminal_(getDependencyEnabled(), outputTerminal),
      markers_(getDependencyEnabled(), markers),
      engine_(&engine) {
    hangAlsoUnder(*this, allocateRoot);
    dependOn(*this, *engine.getWaveformTable().getDependencyNode());
}

void ArbWfmMarkerBuilder::resolve() {
    const std::string waveformName = activeWfm_.get();
    if (waveformName.empty()) {
        markers_.set({});
        return;
    }
    WaveformEntry& waveform = *engine_->getWaveformTable().findWaveformEntry(waveformName)->second;
    const std::int32_t position = markerPosition_.getDesired();
    if (position != kNoMarkerPosition) {
        // A negative position is the marker table's to refuse, before it changes anything.
        if (position >= 0)
            qxwfmscriptcompiler::checkMarkerPositionsInsideWaveform({static_cast<std::uint32_t>(position)},
                                                                    waveform.getMetaData().length);
        placeMarker(waveform, position);
    }
    std::vector<std::uint32_t> positions;
    const std::string& markerName = waveform.getSparseMarkerName();
    if (!markerName.empty()) {
        const auto& marker = *engine_->getMarkerTable().findMarker(markerName)->second;
        positions = marker.indexes;
        qxwfmscriptcompiler::checkMarkerPositionsInsideWaveform(positions, waveform.getMetaData().length);
        if (position == kNoMarkerPosition)
            outputTerminal_.setDesired(marker.destination);
    }
    markers_.set(positions);
}

void ArbWfmMarkerBuilder::placeMarker(WaveformEntry& waveform, std::int32_t position) {
    MarkerTableInterface& markers = engine_->getMarkerTable();
    const std::string destination = outputTerminal_.getDesired();
    // Widened with its sign, so a negative position reaches the table above 0xFFFFFFFF and is refused there.
    const auto index = static_cast<std::uint64_t>(static_cast<std::int64_t>(position));
    const std::string& markerName = waveform.getSparseMarkerName();
    if (!markerName.empty()) {
        markers.setMarkerIndexes(markerName, 1, &index);
        markers.setMarkerDestination(markerName, destination);
        return;
    }
    markers.createMarker(waveform.getName(), waveform.getHandle(), 1, &index, destination);
    waveform.setSparseMarkerName(waveform.getName());
}

}  // namespace qxVelmarQXFgenPlugin
