/*
 * Turns the selected arbitrary sequence into the step lists that a script is built from, and keeps
 * what it found for the start check. resolve picks a handle, looks it up in the engine's sequence
 * table, checks its waveforms and hands publish either the record or null. It raises no error of
 * its own for a bad selection but stores the findings in members. validateStart turns those
 * members into errors, so it relies on an earlier resolve.
 */
#include "builders/components/arbseq/ArbSequenceRequirementsBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::int32_t kNoSequence = -1;
constexpr std::uint32_t kNoMarker = 0xFFFFFFFF;
// Opens the translator data with no entry, so that the detail names the translator.
constexpr auto kNoEntries = [](qxerr::ElaborationBuilder&) {};

}  // namespace

ArbSequenceRequirementsBuilder::ArbSequenceRequirementsBuilder(
    midt::Dependency& parent, midt::Dependency& allocateRoot,
    midt::CoercedReaderAttributeRecruiterInterface<int>& sequenceHandle,
    midt::CoercedReaderRecruiterInterface<std::string>& scriptName,
    Writer<std::vector<std::string>>& waveformNames, Writer<Numbers>& loopCounts,
    Writer<Numbers>& sampleCounts, Writer<Numbers>& markers, Writer<std::string>& activeArbSeqScriptName,
    Writer<bool>& canStart, midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
    WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "Default User Selected Script"),
      sequenceHandle_(getDependencyEnabled(), sequenceHandle),
      scriptName_(getDependencyEnabled(), scriptName),
      waveformNames_(getDependencyEnabled(), waveformNames),
      loopCounts_(getDependencyEnabled(), loopCounts),
      sampleCounts_(getDependencyEnabled(), sampleCounts),
      markers_(getDependencyEnabled(), markers),
      activeArbSeqScriptName_(getDependencyEnabled(), activeArbSeqScriptName),
      canStart_(getDependencyEnabled(), canStart),
      outputMode_(getDependencyEnabled(), outputMode),
      engine_(&engine) {
    hangAlsoUnder(*this, allocateRoot);
    // The table is read through the engine and not through an accessor, so this dependency is what
    // ties a change of the sequences to a new resolve.
    dependOn(*this, *engine.getSequenceTable().getDependencyNode());
}

void ArbSequenceRequirementsBuilder::resolve() {
    SequenceTableInterface& sequences = engine_->getSequenceTable();
    const std::int32_t handle = selectedSequence(sequences);
    sequenceFound_ = handle != kNoSequence && sequences.containsSequence(handle);
    waveformsPresent_ = false;
    // Cleared on each run, so that handles from an earlier resolve do not reach a later error.
    missingWaveforms_.clear();
    const SequenceRecord* usable = nullptr;
    if (sequenceFound_) {
        std::vector<std::uint32_t> missing;
        waveformsPresent_ = sequences.checkSequenceWaveforms(handle, missing);
        // The table reports unsigned handles while the error's array takes signed ones, hence the
        // element-wise copy.
        missingWaveforms_.assign(missing.begin(), missing.end());
        // A sequence that is found but lacks a waveform leaves this null, so publish writes the
        // defaults for it too.
        if (waveformsPresent_)
            usable = &sequences.findSequence(handle)->second;
    }
    publish(usable);
    // The mode does not gate the publishing above; it only decides whether validateStart speaks.
    sequenceMode_ = outputMode_.get() == OutputMode::kOutputSeq;
}

std::int32_t ArbSequenceRequirementsBuilder::selectedSequence(SequenceTableInterface& sequences) const {
    std::int32_t handle = sequenceHandle_.getCoerced();
    std::int32_t onlySequence = kNoSequence;
    // With -1 and a single sequence of handle 3 this yields 3; with several sequences -1 stays. An
    // explicit handle passes through unchecked, and resolve looks it up.
    if (handle == kNoSequence && sequences.getSingleSequenceHandle(onlySequence))
        handle = onlySequence;
    return handle;
}

// Without a usable sequence: one empty step played once, no marker, and no script.
void ArbSequenceRequirementsBuilder::publish(const SequenceRecord* sequence) {
    if (!sequence) {
        // The four lists keep one entry each, so that they still describe the same number of
        // steps.
        waveformNames_.set({""});
        loopCounts_.set({1});
        sampleCounts_.set({0});
        markers_.set({kNoMarker});
        activeArbSeqScriptName_.set("");
        canStart_.set(false);
        return;
    }
    const std::vector<std::int32_t> markerLocations = collectSequenceMarkerLocations(*sequence);
    waveformNames_.set(getWaveformNames(*sequence));
    loopCounts_.set(collectSequenceLoopCounts(*sequence));
    sampleCounts_.set(collectSequenceSampleCounts(*sequence));
    // The conversion to unsigned turns a location of -1 into 0xFFFFFFFF, the same value as
    // kNoMarker.
    markers_.set(Numbers(markerLocations.begin(), markerLocations.end()));
    activeArbSeqScriptName_.set(scriptName_.get());
    canStart_.set(true);
}

void ArbSequenceRequirementsBuilder::validateStart() {
    if (!sequenceMode_)
        return;
    if (!sequenceFound_) {
        // The order picks the most basic cause: with an empty table even an explicit handle 5
        // reports that there are no sequences, and not that 5 is unknown.
        if (engine_->getSequenceTable().getSequenceCount() == 0)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNoSequencesInMemory, kNoEntries);
        if (sequenceHandle_.getCoerced() == kNoSequence)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSequenceNotSpecified, kNoEntries);
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSequenceNotFound, kNoEntries);
    }
    if (waveformsPresent_)
        return;
    const std::int32_t handle = sequenceHandle_.getCoerced();
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSequenceWaveformsDeleted,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageInt32Array("kUsageTypeWaveformHandle", missingWaveforms_)
                              .addUsageInt32("kUsageTypeSequenceHandle", handle);
                      });
}

}  // namespace qxVelmarQXFgenPlugin
