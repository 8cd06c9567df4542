#include "builders/components/arbwfm/IviFgenArbWfmMarkerBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/WaveformHandles.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The marker of a deleted waveform went with it, and the deletion set the handle back to -1; a handle left
// naming one (an import makes the waveforms after the attributes) names no waveform, as -1 does. Any other
// handle must name a waveform of the table.
bool namesMarkedWaveform(WaveformTableInterface& waveforms, const AttributeIdentity& attribute,
                         std::int32_t handle) {
    if (handle == kNoWaveformHandle || waveforms.wasRemoved(static_cast<std::uint32_t>(handle)))
        return false;
    requireWaveformHandleFound(waveforms, attribute, handle);
    return true;
}

}  // namespace

IviFgenArbWfmMarkerBuilder::IviFgenArbWfmMarkerBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& outputTerminal,
    midt::CoercedWriterAttributeRecruiterInterface<std::string>& destination,
    midt::CoercedWriterAttributeRecruiterInterface<int>& count, WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "IviFgen Arb Waveform Mode Marker Builder"),
      waveformHandle_(getDependencyEnabled(), waveformHandle),
      outputTerminal_(getDependencyEnabled(), outputTerminal),
      destination_(getDependencyEnabled(), destination),
      count_(getDependencyEnabled(), count),
      engine_(&engine) {
    dependOn(*this, *engine.getWaveformTable().getDependencyNode());
}

void IviFgenArbWfmMarkerBuilder::resolve() {
    const std::int32_t handle = waveformHandle_.getDesired();
    WaveformTableInterface& waveforms = engine_->getWaveformTable();
    int count = 0;
    std::string destination;
    if (namesMarkedWaveform(waveforms, identityOf(waveformHandle_.getAttribute()), handle)) {
        const WaveformEntry& waveform =
            *waveforms.findWaveformEntryByHandle(static_cast<std::uint32_t>(handle))->second;
        const std::string& markerName = waveform.getSparseMarkerName();
        if (markerName.empty()) {
            destination = outputTerminal_.getDesired();
        } else {
            MarkerTableInterface& markers = engine_->getMarkerTable();
            const auto& marker = *markers.findMarker(markerName)->second;
            count = static_cast<int>(marker.indexes.size());
            if (destination_.getAttribute().isSetByUser()) {
                destination = destination_.getDesired();
                markers.setMarkerDestination(markerName, destination);
            } else {
                destination = marker.destination;
            }
        }
    }
    destination_.setCoerced(destination);
    count_.setCoerced(count);
}

// A user's handle names a waveform the session holds: a deleted one's is refused as one never made, so that
// no later waveform that takes the handle again is named without the user's word.
void IviFgenArbWfmMarkerBuilder::checkNamedTrial(const AttributeIdentity& attribute, double trial) const {
    if (reads(waveformHandle_, attribute))
        requireWaveformHandleFound(engine_->getWaveformTable(), attribute, trialAs<int>(trial));
}

}  // namespace qxVelmarQXFgenPlugin
