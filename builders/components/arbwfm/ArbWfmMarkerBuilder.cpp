#include "builders/components/arbwfm/ArbWfmMarkerBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"

namespace qxVelmarQXFgenPlugin {
namespace {

void refusePositionBeforeTheFirstSample(const AttributeIdentity& attribute, std::int32_t position) {
    if (position >= kNoMarkerPosition)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorMarkerOutsideWaveformInScript,
                      [&](qxerr::ElaborationBuilder& b) {
                          addAttributeElaboration(b, attribute)
                              .addUsageInt32("kUsageTypeInvalidValue", position)
                              .addUsageInt32("kUsageTypeMinValue", kNoMarkerPosition);
                      });
}

}  // namespace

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
    const std::int32_t position = markerPosition_.getDesired();
    refusePositionBeforeTheFirstSample(identityOf(markerPosition_.getAttribute()), position);
    const std::string waveformName = activeWfm_.get();
    if (waveformName.empty()) {
        markers_.set({});
        return;
    }
    WaveformEntry& waveform = *engine_->getWaveformTable().findWaveformEntry(waveformName)->second;
    if (position != kNoMarkerPosition) {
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

void ArbWfmMarkerBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    if (reads(markerPosition_, attribute))
        refusePositionBeforeTheFirstSample(attribute, trialAs<int>(trial));
}

void ArbWfmMarkerBuilder::placeMarker(WaveformEntry& waveform, std::int32_t position) {
    MarkerTableInterface& markers = engine_->getMarkerTable();
    const std::string destination = outputTerminal_.getDesired();
    const auto index = static_cast<std::uint64_t>(position);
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
