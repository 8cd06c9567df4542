#include "builders/components/arbwfm/ArbWfmMarkerBuilder.h"

#include <algorithm>
#include <optional>

#include "builders/components/arbwfm/ActiveArbWfmBuilder.h"
#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/SparseMarkerConflict.h"
#include "builders/utilities/TiedAttribute.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A waveform was chosen and is gone: the channel plays none.
bool chosenAndGone(const WaveformEntry* played, std::int32_t chosenHandle) {
    return !played && chosenHandle != kNoWaveformHandle;
}

// Below the attribute's range whatever the waveform: a value out of its range, not a script's marker.
void refusePositionBeforeTheFirstSample(const AttributeIdentity& attribute, std::int32_t position) {
    if (position >= kNoMarkerPosition)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        addAttributeElaboration(b, attribute)
            .addUsageInt32("kUsageTypeInvalidValue", position)
            .addUsageInt32("kUsageTypeMinValue", kNoMarkerPosition);
    });
}

// A position that only a longer waveform holds: the position and the choice of waveform are tied.
void refusePositionPastWaveform(const AttributeIdentity& attribute, std::int32_t position,
                                std::uint32_t length, const ArbWfmMarkerBuilder::ChosenWaveform& chosen) {
    if (static_cast<std::uint32_t>(position) < length)
        return;
    TiesToAWaveformLeftToTheCommit::refuse([&] {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorMarkerPositionExceedsLastElementInWaveform,
                          [&](qxerr::ElaborationBuilder& b) {
                              addAttributeElaboration(b, attribute)
                                  .addUsageUInt32("kUsageTypeMarkerPosition",
                                                  static_cast<std::uint32_t>(position))
                                  .addUsageUInt32("kUsageTypeWaveformLength", length);
                              addTiedAttribute(b, chosen.attribute, chosen.handle);
                          });
    });
}

// The waveforms a channel may come to play while none is chosen.
bool madeByHandle(const WaveformEntry& waveform) {
    return !waveform.wasNamedByUser();
}

}  // namespace

ArbWfmMarkerBuilder::ArbWfmMarkerBuilder(
    midt::Dependency& parent, midt::Dependency& allocateRoot,
    midt::DesiredReaderAttributeRecruiterInterface<int>& markerPosition,
    midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
    midt::CoercedReaderRecruiterInterface<std::string>& activeWfm,
    midt::DesiredWriterAttributeRecruiterInterface<std::string>& outputTerminal,
    midt::CoercedWriterRecruiterInterface<std::vector<std::uint32_t>>& markers,
    WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "Arbitrary Waveform Mode Marker Builder"),
      markerPosition_(getDependencyEnabled(), markerPosition),
      waveformHandle_(getDependencyEnabled(), waveformHandle),
      activeWfm_(getDependencyEnabled(), activeWfm),
      outputTerminal_(getDependencyEnabled(), outputTerminal),
      markers_(getDependencyEnabled(), markers),
      engine_(&engine) {
    hangAlsoUnder(*this, allocateRoot);
    dependOn(*this, *engine.getWaveformTable().getDependencyNode());
}

// The marker position is a marker of its own, made from the attribute at every resolve: no sparse marker
// stands for it, so what lists, reads or exports the sparse markers sees only the user's, and a position on
// a waveform that carries one is refused rather than changing it.
void ArbWfmMarkerBuilder::resolve() {
    const TiesToAWaveformLeftToTheCommit::Resolving resolving(getDependencyEnabled().getDependency());
    const std::int32_t position = markerPosition_.getDesired();
    const AttributeIdentity attribute = identityOf(markerPosition_.getAttribute());
    refusePositionBeforeTheFirstSample(attribute, position);
    WaveformTableInterface& waveforms = engine_->getWaveformTable();
    const std::string waveformName = activeWfm_.get();
    const WaveformEntry* played =
        waveformName.empty() ? nullptr : waveforms.findWaveformEntry(waveformName)->second.get();
    MarkerTableInterface& markers = engine_->getMarkerTable();
    const WaveformEntry* holder =
        judgedHolder(waveforms, markers, attribute, position, played,
                     {identityOf(waveformHandle_.getAttribute()), waveformHandle_.getDesired()});
    const MarkerTableInterface::MarkerEntry* held =
        holder ? markers.findMarker(holder->getSparseMarkerName())->second.get() : nullptr;
    std::vector<std::uint32_t> positions;
    if (held && holder == played)
        positions = held->indexes;
    else if (played && position != kNoMarkerPosition &&
             static_cast<std::uint32_t>(position) < played->getMetaData().length)
        positions = {static_cast<std::uint32_t>(position)};
    if (played)
        qxwfmscriptcompiler::checkMarkerPositionsInsideWaveform(positions, played->getMetaData().length);
    showHeldTerminal(held);
    markers_.set(positions);
}

const WaveformEntry* ArbWfmMarkerBuilder::markerHolder(WaveformTableInterface& waveforms,
                                                       const MarkerTableInterface& markers,
                                                       const WaveformEntry* played,
                                                       std::int32_t chosenHandle) {
    if (chosenAndGone(played, chosenHandle))
        return nullptr;
    if (played)
        return played->getSparseMarkerName().empty() ? nullptr : played;
    const WaveformEntry* holder = nullptr;
    for (const auto& marker : markers.getMarkerEntries()) {
        const std::uint32_t handle = marker.second->waveformHandle;
        if (!waveforms.containsHandle(handle))
            continue;
        const WaveformEntry& waveform = *waveforms.findWaveformEntryByHandle(handle)->second;
        if (!madeByHandle(waveform) || waveform.getSparseMarkerName().empty())
            continue;
        if (holder)
            return nullptr;
        holder = &waveform;
    }
    return holder;
}

// A position over the sparse marker that holds the marker event, past the end of the waveform played, or,
// while none is played, past the end of every waveform the channel could come to play.
void ArbWfmMarkerBuilder::refuseUnplayablePosition(WaveformTableInterface& waveforms,
                                                   const AttributeIdentity& attribute, std::int32_t position,
                                                   const WaveformEntry* played, const WaveformEntry* holder,
                                                   const ChosenWaveform& chosen) {
    if (position == kNoMarkerPosition)
        return;
    if (holder) {
        TiesToAWaveformLeftToTheCommit::refuse([&] {
            refuseOverSparseMarker(attribute, position, holder->getSparseMarkerName(), kNoMarkerPosition);
        });
    }
    if (played)
        return refusePositionPastWaveform(attribute, position, played->getMetaData().length, chosen);
    std::optional<std::uint32_t> longest;
    for (auto entry = waveforms.beginEntries(); entry != waveforms.endEntries(); ++entry) {
        if (madeByHandle(*entry->second))
            longest = std::max(longest.value_or(0), entry->second->getMetaData().length);
    }
    if (longest)
        refusePositionPastWaveform(attribute, position, *longest, chosen);
}

// A terminal that a sparse marker held goes back to its default once none holds it, as in a session that
// never had the marker; a terminal the user set stays, and so does one the user routed where the marker
// goes, before the marker or after it, so that deleting the marker's waveform leaves that routing.
void ArbWfmMarkerBuilder::showHeldTerminal(const MarkerTableInterface::MarkerEntry* held) {
    if (!held) {
        if (outputTerminal_.isSetInternally())
            outputTerminal_.setDesired(outputTerminal_.getAttribute().getDefault());
        return;
    }
    const bool routedThereByUser =
        outputTerminal_.isSetByUser() && outputTerminal_.getDesired() == held->destination;
    if (!routedThereByUser)
        outputTerminal_.setDesired(held->destination);
}

// The position and the waveform handle as the commit would take them, `trial` in place of the one checked.
void ArbWfmMarkerBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    const bool checksPosition = reads(markerPosition_, attribute);
    if (!checksPosition && !reads(waveformHandle_, attribute))
        return;
    const std::int32_t position = checksPosition ? trialAs<int>(trial) : markerPosition_.getDesired();
    const ChosenWaveform chosen{identityOf(waveformHandle_.getAttribute()),
                                checksPosition ? waveformHandle_.getDesired() : trialAs<int>(trial)};
    const AttributeIdentity positionAttribute = identityOf(markerPosition_.getAttribute());
    refusePositionBeforeTheFirstSample(positionAttribute, position);
    WaveformTableInterface& waveforms = engine_->getWaveformTable();
    const WaveformEntry* played = ActiveArbWfmBuilder::activeWaveform(waveforms, chosen.handle);
    judgedHolder(waveforms, engine_->getMarkerTable(), positionAttribute, position, played, chosen);
}

// A channel whose chosen waveform is gone plays none and holds no marker, so its position is judged against
// nothing: the start refuses the missing waveform itself.
const WaveformEntry* ArbWfmMarkerBuilder::judgedHolder(WaveformTableInterface& waveforms,
                                                       const MarkerTableInterface& markers,
                                                       const AttributeIdentity& attribute,
                                                       std::int32_t position, const WaveformEntry* played,
                                                       const ChosenWaveform& chosen) {
    if (chosenAndGone(played, chosen.handle))
        return nullptr;
    const WaveformEntry* holder = markerHolder(waveforms, markers, played, chosen.handle);
    refuseUnplayablePosition(waveforms, attribute, position, played, holder, chosen);
    return holder;
}

}  // namespace qxVelmarQXFgenPlugin
