/*
 * Runs arbitrary waveform generation: one engine class serves a single channel, the other spreads
 * the same calls over several channels. A channel engine joins its waveform, marker, sequence and
 * script tables to a hardware controller, which takes sample data through the download FIFO and
 * receives the settings computed from the board's current record. Planned changes are tried on the
 * live tables under a shared undo record and then given back, so a check sees the tables as they
 * would be. Across channels these trials are nested, so that the check runs once with all channels
 * prepared, and interleaved buffers are written in lock step.
 */
#include "hardware/components/engine/WfmGenerationEngine.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/controller/WaveformAllocationCheck.h"
#include "hardware/components/engine/EngineErrors.h"
#include "hardware/components/engine/EnginePaths.h"
#include "hardware/components/engine/FifoFpgaNoOp.h"
#include "hardware/components/engine/PerChannelEngines.h"
#include "hardware/qxisl/DownloadFifo.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The driver writes the script of a waveform or a sequence it plays into the settings; a script the
// settings only name is the user's.
qxwgen::ScriptOrigin selectedScriptOrigin(const ChannelEngineSettings& settings) {
    return settings.selectedScriptContent.empty() ? qxwgen::ScriptOrigin::kUser
                                                  : qxwgen::ScriptOrigin::kDriver;
}

using qxwgen_errors::nQXAPALS100_tStatus_kInvalidParameter;

// As the handle given to deleteSequence, this value empties the sequence table instead of naming
// one sequence.
constexpr std::int32_t kAllSequences = -1;

// The settings request of every application: margins and priming depth of this engine.
constexpr std::uint16_t kMarginA = 100;
constexpr std::uint16_t kMarginB = 40;
constexpr std::uint32_t kPrimingSamples = 800;

// Onboard memory is too small for more than one waveform per 64 samples.
constexpr unsigned kSamplesPerWaveformShift = 6;

qxwfmscriptcompiler::ScriptCompilerSettings engineCompilerSettings() {
    return {kMarkerNameMap, kTriggerNameMap, 0, 0};
}

// Without an FPGA session there is nothing to open a download FIFO on, so a no-op one stands in
// and the constructor can run the same steps in both cases.
std::unique_ptr<qxisl::Fifo<unsigned char>> makeEngineDownloadFifo(std::uint32_t fpgaSession,
                                                                   std::uint32_t instance) {
    if (fpgaSession == 0)
        return std::make_unique<FifoFpgaNoOp<unsigned char>>();
    return qxisl::makeDownloadFifo(fpgaSession, instance);
}

// Runs before the controller sees the value, so that the error can name the parameter, the refused
// value and the two valid ones.
void checkWritePositionBase(std::int32_t relativeTo) {
    if (relativeTo != 0 && relativeTo != 1) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "relativeTo")
                .addUsageInt32("kUsageTypeInvalidValue", relativeTo)
                .addUsageInt32Array("kUsageTypeValidValues", {0, 1});
        });
    }
}

// The controller takes the time-out as a signed 32-bit number. Larger values are capped at
// 2147483647, because a plain cast would turn 4294967295 into -1.
std::uint32_t toLibraryTimeout(std::uint32_t timeoutMs) {
    return std::min<std::uint32_t>(timeoutMs, std::numeric_limits<std::int32_t>::max());
}

// The one group of interleaved channels every wrapper of the write belongs to, when there is one and it
// has more than one channel; nullptr otherwise.
InterleavedConversionInterface* sharedInterleavedConversion(const DataWrapperList& data) {
    if (data.size() < 2)
        return nullptr;
    InterleavedConversionInterface* group = data.front()->interleavedConversion();
    // The wrappers have to agree on the group, and one without a group among others that have one
    // ends the search as well. When none has a group the loop passes, and the null test in the
    // return statement catches it.
    for (const auto& wrapper : data) {
        if (wrapper->interleavedConversion() != group)
            return nullptr;
    }
    // The sizes are compared because one conversion pass fills the regions of the whole group. Two
    // wrappers out of a group of four channels therefore answer nullptr and are written channel by
    // channel.
    return group != nullptr && group->instanceIndices().size() == data.size() ? group : nullptr;
}

// The sequences with every step of the waveform of `handle` keeping its handle and an expired reference,
// as a deleted waveform's steps do.
SequenceTableInterface::Sequences sequencesForgetting(SequenceTableInterface::Sequences sequences,
                                                      std::uint32_t handle) {
    // The parameter is taken by value, so the steps replaced here belong to a copy and the
    // caller's table keeps its live references.
    for (auto& [sequenceHandle, sequence] : sequences) {
        for (SequenceStep& step : sequence.steps) {
            if (step.getWaveformHandle() == handle)
                step = SequenceStep({}, handle, step.getSampleCount(), step.getLoopCount(),
                                    step.getMarkerLocation());
        }
    }
    return sequences;
}

// The stored scripts, copied, their fetches of `waveform` with an expired reference.
qxwgen::ScriptTable scriptsWithout(const ScriptTable& stored, const qxwgen::WaveformMetaData* waveform) {
    qxwgen::ScriptTable scripts;
    stored.forEachScript([&](const std::string& name, const std::shared_ptr<qxwgen::ScriptEntry>& kept) {
        // The entry itself is copied, not just the pointer to it; otherwise the reset below would
        // reach into the script that is still stored.
        auto entry = std::make_shared<qxwgen::ScriptEntry>(*kept);
        for (qxwgen::CompiledSegment& segment : entry->script.segments) {
            for (qxwgen::CompiledFetch& fetch : segment.items) {
                // Fetches are matched by the address of the metadata they refer to, not by name.
                // One whose reference has already expired locks to null and is left as it is.
                if (fetch.waveformRef.lock().get() == waveform)
                    fetch.waveformRef.reset();
            }
        }
        scripts.addScript(name, std::move(entry));
    });
    // Which script is loaded is kept beside the entries, so it has to be carried over separately,
    // or the copy would not say which one the hardware holds.
    scripts.setLoadedScript(stored.getLoadedScriptName(), stored.getLoadedScriptOrigin());
    return scripts;
}

}  // namespace

// The waveform and marker tables are given the same undo record and the same dependency node, so
// one record can give back changes to both. The sequence and script tables look waveforms up in
// this engine's waveform table. The body then works in a fixed order: reset the hardware, build
// the controller on the tables and the FIFO, start the FIFO, read the traits, and derive from them
// what depends on them.
WfmGenerationEngine::WfmGenerationEngine(std::uint32_t instanceId, const EngineBoardContext& context,
                                         const ChannelEngineSettings* currentSettings,
                                         std::uint32_t fpgaSession, const WfmTableNodes& nodes)
    : SingleChannelGenerationEngineBase(instanceId, context, currentSettings),
      commandControl_(instanceId, context.driverProxy),
      compilerSettings_(engineCompilerSettings()),
      undo_(std::make_shared<UndoRecord>()),
      waveformTable_(nodes.waveformTable, undo_),
      markerTable_(nodes.waveformTable, undo_,
                   [this](std::uint32_t handle, const std::vector<std::uint32_t>& positions) {
                       // The waveform is looked up at the time of the check, so the length is the
                       // current one. The check also reads `traits_`, which the constructor body
                       // fills in below, so it gives a meaningful answer only once construction is
                       // complete.
                       const WaveformEntry& waveform =
                           *waveformTable_.findWaveformEntryByHandle(handle)->second;
                       qxwfmscriptcompiler::checkMarkersPlayable(positions, waveform.getMetaData().length,
                                                                 traits_.minimumInstructionLength);
                   }),
      sequenceTable_(nodes.sequenceTable, waveformTable_),
      scriptTable_(nodes.scriptTable, waveformTable_),
      downloadFifo_(makeEngineDownloadFifo(fpgaSession, instanceId)) {
    // The proxy reports errors in a status; throwingCall turns one into an exception, so a failed
    // reset ends the construction before the controller exists.
    qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) { commandControl_.reset(status); });
    controller_ = std::make_unique<qxwgen::HWControl>(commandControl_, *downloadFifo_, compilerSettings_,
                                                      waveformTable_, scriptTable_);
    // The FIFO gets its configuration before it is started on the next line.
    controller_->setDownloadFifoConfiguration(qxwgen::DownloadFifoConfiguration{40960, 0, 32768});
    controller_->startDownloadFifo();
    // The calculator and the handle limit below are both derived from the traits, so these have to
    // be read first.
    controller_->getHWTraits(traits_, true);
    settingsCalculator_ = std::make_unique<qxwgen::SettingsCalculator>(traits_);
    // The limit comes from the emptied memory, not from what is free now, so it does not shrink as
    // waveforms are loaded.
    waveformTable_.setHandleLimit(queryArbWaveformCapabilitiesAfterClearing().maximumNumberOfWaveforms);
}

WfmGenerationEngine::~WfmGenerationEngine() = default;

void WfmGenerationEngine::setWritePosition(const std::string& name, std::int32_t relativeTo,
                                           std::int32_t offset) {
    checkWritePositionBase(relativeTo);
    controller_->setWritePosition(name, relativeTo, offset);
}

void WfmGenerationEngine::writeWaveformData(const std::string& name, const DataWrapperList& data,
                                            bool allocateIfMissing, std::uint32_t timeoutMs) {
    // The list may carry the data of several channels. Wrappers for other channels are passed
    // over, so a list with none for this channel writes nothing and raises nothing.
    for (const auto& wrapper : data) {
        if (wrapper->instanceIndex() != instanceId())
            continue;
        // While the engine runs, the state of the generation is checked before the write, so an
        // error raised by that check ends the call before this wrapper's samples are handed over.
        if (getState() == kEngineRunning)
            controller_->checkGenerationDone();
        controller_->writeWaveform(name, *wrapper, static_cast<std::int32_t>(toLibraryTimeout(timeoutMs)),
                                   allocateIfMissing);
    }
}

// Takes the same wrappers as writeWaveformData but passes on only their element counts, so a write
// can be refused before any sample is converted.
void WfmGenerationEngine::checkWaveformWrite(const std::string& name, const DataWrapperList& data) {
    for (const auto& wrapper : data) {
        if (wrapper->instanceIndex() == instanceId())
            controller_->checkWaveformWrite(name, wrapper->elementCount());
    }
}

std::unique_ptr<qxwgen::StepwiseWriteInterface> WfmGenerationEngine::beginWaveformWrite(
    const std::string& name, std::uint64_t sampleCount, std::uint32_t timeoutMs) {
    return controller_->beginWaveformWrite(name, sampleCount,
                                           static_cast<std::int32_t>(toLibraryTimeout(timeoutMs)));
}

// The waveform may have no marker, or the marker may already be gone from the table. Looking it up
// first keeps a deletion from failing over a marker that is not there.
void WfmGenerationEngine::removeSparseMarkerOf(const WaveformEntry& waveform) {
    const std::string& markerName = waveform.getSparseMarkerName();
    if (markerTable_.containsMarker(markerName))
        markerTable_.removeMarker(markerName);
}

void WfmGenerationEngine::deleteWaveform(const std::string& name) {
    // The marker goes first, while the entry that holds its name still exists. An unknown waveform
    // name raises in the lookup, before anything has been removed.
    removeSparseMarkerOf(*waveformTable_.findWaveformEntry(name)->second);
    controller_->deleteWaveform(name);
}

void WfmGenerationEngine::withdrawWaveform(const std::string& name) {
    // The handle is read before the deletion takes the entry away. The rewind afterwards is what
    // sets this apart from deleteWaveform: the table's next handle goes back to the withdrawn one
    // instead of moving on.
    const std::uint32_t handle = waveformTable_.findWaveformEntry(name)->second->getHandle();
    deleteWaveform(name);
    waveformTable_.rewindHandlesTo(handle);
}

void WfmGenerationEngine::clearWaveforms() {
    // Markers are cleared before the waveforms they belong to, the same order as in
    // deleteWaveform.
    markerTable_.clearMarkers();
    controller_->deleteAllWaveforms();
}

void WfmGenerationEngine::checkAllocationsAfterClearing(const std::vector<std::uint32_t>& sampleCounts) {
    // Only the planned sample counts and the traits go in, so the waveforms now loaded have no
    // influence on the result.
    qxwgen::checkWaveformsFitEmptyMemory(sampleCounts, traits_);
}

// Every table's contents, as the engine's tables exchange them.
struct WfmGenerationEngine::TableContents {
    WaveformTableImpl waveforms;
    MarkerTableInterface::Entries markers;
    SequenceTableInterface::Sequences sequences;
    qxwgen::ScriptTable scripts;
};

// The exchange is its own inverse: a second call with the same `other` puts the first contents
// back, which is how checkAfterClearing undoes it. It must not raise, because it also runs as an
// undo step.
void WfmGenerationEngine::exchangeTables(TableContents& other) noexcept {
    waveformTable_.swapEntries(other.waveforms);
    markerTable_.swapEntries(other.markers);
    sequenceTable_.swapSequences(other.sequences);
    scriptTable_.swapScripts(other.scripts);
}

// A check runs under a record that is never kept: what it changes is given back, the latest first, and
// then what was set aside for it.
void WfmGenerationEngine::checkAfterClearing(const std::vector<WaveformAfterClearing>& waveforms,
                                             const std::function<void()>& check) {
    undo_->tryAndGiveBack([&] {
        // The contents start out empty, so after the exchange the engine's tables are empty and
        // the real entries wait in here. They are held by a shared pointer because the undo step
        // needs them after this function object has returned.
        const auto contents = std::make_shared<TableContents>();
        // Recorded before the exchange it undoes. As the first step of this trial it runs last,
        // when the steps recorded by the planned waveforms and the check have already been taken
        // back.
        undo_->record([this, contents] { exchangeTables(*contents); });
        exchangeTables(*contents);
        // The planned waveforms must come in rising order of handle, since a handle already passed
        // is refused. Handles 0 and 3, for example, leave 1 and 2 untaken. Only table entries are
        // made here, through the table and not the controller, so no onboard memory is allocated
        // and no samples are written.
        for (const WaveformAfterClearing& waveform : waveforms) {
            allocateUnderHandle(
                waveformTable_, waveform.handle,
                [&](std::uint32_t handle) { waveformTable_.skipHandlesTo(handle); },
                [&](const std::string& name) {
                    waveformTable_.addWaveformEntry(name, waveform.sampleCount);
                });
        }
        check();
    });
}

void WfmGenerationEngine::checkWithoutWaveform(const std::string& name, const std::function<void()>& check) {
    undo_->tryAndGiveBack([&] {
        // An unknown name raises here, before anything has been set aside.
        setWaveformAside(waveformTable_.findWaveformEntry(name));
        check();
    });
}

// The tables as deleteWaveform would leave them, the memory untouched: the references that expire with the
// waveform (sequence steps, script fetches) expire in copies of those tables.
void WfmGenerationEngine::setWaveformAside(WaveformTable::EntryPosition position) {
    // This refers to the entry in the table, so everything needed from it, its handle, metadata
    // and marker name, is used before the entry is taken out at the end.
    const WaveformEntry& waveform = *position->second;
    const auto copies = std::make_shared<TableContents>();
    // Both copies are complete before the first table changes, so a failure while copying leaves
    // the engine as it was.
    copies->sequences = sequencesForgetting(sequenceTable_.sequences(), waveform.getHandle());
    copies->scripts = scriptsWithout(scriptTable_, waveform.getMetaDataPointer().get());
    // No step is recorded here for the marker, as the marker table was given the same undo record
    // at construction.
    removeSparseMarkerOf(waveform);
    // The step makes the same two swaps as the lines after it. Once those have run, `copies` holds
    // the original tables, and swapping again brings them back.
    undo_->record([this, copies] {
        sequenceTable_.swapSequences(copies->sequences);
        scriptTable_.swapScripts(copies->scripts);
    });
    sequenceTable_.swapSequences(copies->sequences);
    scriptTable_.swapScripts(copies->scripts);
    // The undo step is recorded before the entry is taken, so it shares an empty holder that the
    // last line fills. Being the latest step, it runs first: the waveform is back in its table
    // before the scripts, the sequences and the marker are given back.
    const auto taken = std::make_shared<WaveformTableImpl::TakenEntry>();
    undo_->record([this, taken] { waveformTable_.putBack(std::move(*taken)); });
    *taken = waveformTable_.takeEntry(position);
}

void WfmGenerationEngine::keepMarkersOnRefusal(const std::function<void()>& step) {
    // The step runs under the engine's whole undo record, so this covers whatever is recorded
    // there meanwhile, a changed streaming time-out included, and not only markers.
    undo_->keepOrGiveBack(step);
}

void WfmGenerationEngine::setStreamingWriteTimeout(std::uint32_t milliseconds) {
    // The old value is captured by copy before the assignment, so the step restores what was set
    // at this moment, even after several changes under one record.
    undo_->record([this, previous = streamingWriteTimeout_] { streamingWriteTimeout_ = previous; });
    streamingWriteTimeout_ = milliseconds;
}

void WfmGenerationEngine::checkInstanceSettings(const ChannelEngineSettingsList& settings) {
    // Goes through the same calculation as applySettings and drops the result, so unsuitable
    // settings raise here without being sent to the controller. A list with no record for this
    // channel passes.
    if (const ChannelEngineSettings* own = ownSettings(settings))
        generationSettings(*own, checkedScriptLength(*own));
}

// Finds the length that applySettings gets from loading the script, without loading it. The cases
// are tried in the same order: settings that cannot start count as 0, then script text carried in
// the settings, then a script known only by name.
std::uint32_t WfmGenerationEngine::checkedScriptLength(const ChannelEngineSettings& settings) {
    if (!settings.canStart)
        return 0;
    // The text is only checked here, whereas applySettings writes it to the script table.
    if (!settings.selectedScriptContent.empty())
        return controller_->checkScript(settings.selectedScriptContent, settings.selectedScriptName);
    // A record without script text refers to a user's script, the same origin that
    // selectedScriptOrigin gives it, so the lookup is made under that origin.
    return settings.selectedScriptName.empty()
               ? 0
               : scriptTable_.getScriptEntry(settings.selectedScriptName, qxwgen::ScriptOrigin::kUser)
                     ->finiteLength;
}

const SequenceRecord& WfmGenerationEngine::createSequence(std::uint32_t count,
                                                          const std::vector<std::uint32_t>& waveformHandles,
                                                          const std::vector<std::uint32_t>& loopCounts,
                                                          const std::vector<std::uint32_t>& sampleCounts,
                                                          const std::vector<std::int32_t>& markerLocations) {
    // Handles are resolved to entries before the sequence table is touched, so an unknown handle
    // raises with no sequence added. The references are weak, so a sequence does not keep a
    // deleted waveform alive.
    std::vector<std::weak_ptr<WaveformEntry>> waveforms;
    waveforms.reserve(waveformHandles.size());
    for (const std::uint32_t handle : waveformHandles)
        waveforms.push_back(waveformTable_.findWaveformEntryByHandle(handle)->second);
    return sequenceTable_.addSequence(count, waveforms, loopCounts, sampleCounts, markerLocations)->second;
}

void WfmGenerationEngine::deleteSequence(std::int32_t handle) {
    if (handle == kAllSequences)
        sequenceTable_.removeAllSequences();
    else
        sequenceTable_.removeSequence(sequenceTable_.findSequence(handle));
}

// The count is capped at 4294967295 before it is narrowed, so a larger block does not wrap round
// to a small number. The shift divides by 64 and rounds down: 1000 free samples allow 15
// waveforms, and fewer than 64 allow none.
ArbWaveformCapabilities WfmGenerationEngine::capabilitiesOfLargestFreeBlock(std::uint64_t samples) const {
    const auto largest = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(samples, std::numeric_limits<std::uint32_t>::max()));
    return {largest >> kSamplesPerWaveformShift, traits_.alignmentQuantum, traits_.minimumWaveformLength,
            largest};
}

ArbWaveformCapabilities WfmGenerationEngine::queryArbWaveformCapabilities() {
    return capabilitiesOfLargestFreeBlock(controller_->getLargestFreeBlockSamples());
}

void WfmGenerationEngine::skipWaveformHandlesTo(std::uint32_t handle) {
    waveformTable_.skipHandlesTo(handle);
}

ArbWaveformCapabilities WfmGenerationEngine::queryArbWaveformCapabilitiesAfterClearing() {
    // The block size of the memory is in bytes and is turned into samples here. With 16-bit
    // samples the divisor is 2, so a block of 1048576 bytes gives 524288 samples and room for 8192
    // waveforms.
    return capabilitiesOfLargestFreeBlock(qxwgen::emptyMemory(traits_).getLargestFreeBlockSize() /
                                          (traits_.sampleBits / 8));
}

std::uint64_t WfmGenerationEngine::getStreamingSpaceAvailable(const std::string& name) {
    // The generation is checked first, so an error that this raises is reported instead of a
    // figure for free space.
    controller_->checkGenerationDone();
    return controller_->getStreamingSpaceAvailable(name);
}

// Reads the board's record afresh at each call, so a new selection counts from the next call on.
// While the answer is false, the base class's start and stop return without touching the hardware
// or the state.
bool WfmGenerationEngine::isEnabled() {
    return selectsArbitraryWaveform(currentSettings());
}

void WfmGenerationEngine::applySettings(const ChannelEngineSettings& settings) {
    std::uint32_t finiteLength = 0;
    // Settings that cannot start load no script and are calculated with a length of 0.
    if (settings.canStart) {
        // Script text carried in the settings has to be written before loadScript can find it by
        // name. A user's script is expected to be in the table already.
        if (!settings.selectedScriptContent.empty())
            controller_->writeScript(settings.selectedScriptContent, qxwgen::ScriptOrigin::kDriver);
        controller_->loadScript(settings.selectedScriptName, selectedScriptOrigin(settings), finiteLength);
    }
    // Comes last because `finiteLength` is known only after the script has been loaded.
    controller_->receiveSettings(generationSettings(settings, finiteLength));
}

void checkStreamableLength(std::uint32_t length) {
    // The two margins are checked as one sum, 100 + 40 = 140. The first is widened so that the
    // addition is done in unsigned 32-bit arithmetic.
    qxwgen::SettingsCalculator::checkStreamableLength(length, std::uint32_t{kMarginA} + kMarginB);
}

// Serves both applySettings and checkInstanceSettings, and works on the waveform table as it
// stands. Inside checkAfterClearing it therefore sees the planned waveforms, not the ones set
// aside.
qxwgen::GenerationSettings WfmGenerationEngine::generationSettings(const ChannelEngineSettings& settings,
                                                                   std::uint32_t finiteLength) {
    qxwgen::GenerationSettings generation;
    const qxwgen::SettingsRequest request{
        0, kMarginA, kMarginB, kPrimingSamples, finiteLength, settings.streamingWaveformName, 0};
    // The calculator fills this in as well, but only `generation` goes on to the controller.
    qxwgen::SettingsRequest result;
    settingsCalculator_->calculateSettings(waveformTable_, request, result, generation);
    return generation;
}

void WfmGenerationEngine::stopHardware() {
    // The abort comes first and the check second, so an error found by the check is raised from
    // the stop. The base class changes the state only after this returns, so the engine still
    // counts as running when either call raises.
    controller_->abortGeneration();
    controller_->checkGenerationDone();
}

// The channels' engines are all given the same dependency nodes, so a change on one channel marks
// a node that the others share.
MultiChannelWfmGenerationEngine::MultiChannelWfmGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    std::uint32_t fpgaSession, const WfmTableNodes& nodes)
    : MultiChannelGenerationEngineBase(
          context.channels, makePerChannelEngines<WfmGenerationEngineInterface, WfmGenerationEngine>(
                                context, currentSettings, fpgaSession, nodes)) {}

void MultiChannelWfmGenerationEngine::allocateWaveform(const std::string& name, std::uint32_t sampleCount) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.allocateWaveform(name, sampleCount); });
}

void MultiChannelWfmGenerationEngine::setWritePosition(const std::string& name, std::int32_t relativeTo,
                                                       std::int32_t offset) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.setWritePosition(name, relativeTo, offset); });
}

// On a stopped board a write to an existing waveform that does not fit is refused before any channel is
// written, and the channels of one interleaved buffer are written in lock step: each step acquires every
// channel's FIFO memory for the same span of samples, no more than the shallowest FIFO holds, and one
// pass over that span of the caller's buffer fills them all, so the buffer is read once, not once per
// channel. Each channel's time-out runs from the start of the write. When any channel fails, dropping the
// writes ends every channel's transfer, so that the next write need not wait for one, and the first
// failure is reported.
void MultiChannelWfmGenerationEngine::writeWaveformData(const std::string& name, const DataWrapperList& data,
                                                        bool allocateIfMissing, std::uint32_t timeoutMs) {
    if (!allocateIfMissing && getState() != kEngineRunning) {
        // The check covers the list for all channels before the first sample moves. Allocating
        // writes and writes on a running board skip it and go straight to the channel-by-channel
        // path below.
        checkWaveformWrite(name, data);
        InterleavedConversionInterface* group = sharedInterleavedConversion(data);
        if (group != nullptr) {
            const auto engines = enginesOf(*group);
            // An empty list means that some channel of the group has no engine here; the write
            // then falls through to the channel-by-channel path.
            if (!engines.empty())
                return writeInLockStep(name, *group, engines, data.front()->elementCount(), timeoutMs);
        }
    }
    fanOut([&](WfmGenerationEngineInterface& engine) {
        engine.writeWaveformData(name, data, allocateIfMissing, timeoutMs);
    });
}

std::vector<WfmGenerationEngineInterface*> MultiChannelWfmGenerationEngine::enginesOf(
    InterleavedConversionInterface& group) {
    // The result follows the order of the group, not that of the engines, because convertRange
    // fills its regions by position in the group. For a group listing channels 1 and 0, the engine
    // of channel 1 comes first.
    const std::vector<std::uint32_t>& instances = group.instanceIndices();
    std::vector<WfmGenerationEngineInterface*> engines(instances.size(), nullptr);
    fanOut([&](WfmGenerationEngineInterface& engine) {
        const auto found = std::find(instances.begin(), instances.end(), engine.getInstanceId());
        if (found != instances.end())
            engines[static_cast<std::size_t>(found - instances.begin())] = &engine;
    });
    // A remaining gap means a channel without an engine. The whole list is dropped then, since one
    // pass of the conversion needs a region for each channel of the group.
    if (std::find(engines.begin(), engines.end(), nullptr) != engines.end())
        engines.clear();
    return engines;
}

void MultiChannelWfmGenerationEngine::writeInLockStep(
    const std::string& name, InterleavedConversionInterface& group,
    const std::vector<WfmGenerationEngineInterface*>& engines, std::uint64_t sampleCount,
    std::uint32_t timeoutMs) {
    // The vector owns the writes that have been begun, so leaving this function by an exception
    // destroys them and ends their transfers.
    std::vector<std::unique_ptr<qxwgen::StepwiseWriteInterface>> writes;
    writes.reserve(engines.size());
    // Starts at the largest value so that the first write's step size replaces it; after the loop
    // it is the smallest of them. All writes are begun here, so a channel that refuses does so
    // before any samples are converted.
    std::uint64_t stepBytes = std::numeric_limits<std::uint64_t>::max();
    for (WfmGenerationEngineInterface* engine : engines) {
        writes.push_back(engine->beginWaveformWrite(name, sampleCount, timeoutMs));
        stepBytes = std::min(stepBytes, writes.back()->stepBytes());
    }
    std::vector<unsigned char*> regions(writes.size());
    // Watching the first write is enough, because all were begun with the same sample count and
    // advance by the same number of bytes. With steps of 4096 bytes, 10000 bytes go out as 4096,
    // 4096 and 1808, at offsets 0, 4096 and 8192.
    for (std::uint64_t offset = 0; writes.front()->bytesLeft() > 0;) {
        const std::uint64_t bytes = std::min(stepBytes, writes.front()->bytesLeft());
        // The memory of all channels has to be held before the conversion, which fills every
        // region in one pass. It is released only afterwards, when the samples are in place.
        for (std::size_t i = 0; i < writes.size(); ++i)
            regions[i] = writes[i]->acquire(bytes);
        group.convertRange(bytes, offset, regions.data());
        for (const auto& write : writes)
            write->release();
        offset += bytes;
    }
    // Finishing waits until the data of all channels has been released, so that no channel holds
    // up the conversion for the others.
    for (const auto& write : writes)
        write->finish();
}

std::unique_ptr<qxwgen::StepwiseWriteInterface> MultiChannelWfmGenerationEngine::beginWaveformWrite(
    const std::string&, std::uint64_t, std::uint32_t) {
    // A stepwise write belongs to a single channel; writeInLockStep begins one on each channel's
    // own engine. Asking for one across several channels is therefore an error in the calling
    // code.
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
}

void MultiChannelWfmGenerationEngine::checkWaveformWrite(const std::string& name,
                                                         const DataWrapperList& data) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.checkWaveformWrite(name, data); });
}

void MultiChannelWfmGenerationEngine::deleteWaveform(const std::string& name) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.deleteWaveform(name); });
}

void MultiChannelWfmGenerationEngine::withdrawWaveform(const std::string& name) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.withdrawWaveform(name); });
}

void MultiChannelWfmGenerationEngine::clearWaveforms() {
    fanOut([](WfmGenerationEngineInterface& engine) { engine.clearWaveforms(); });
}

void MultiChannelWfmGenerationEngine::checkAllocationsAfterClearing(
    const std::vector<std::uint32_t>& sampleCounts) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.checkAllocationsAfterClearing(sampleCounts); });
}

void MultiChannelWfmGenerationEngine::skipWaveformHandlesTo(std::uint32_t handle) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.skipWaveformHandlesTo(handle); });
}

ArbWaveformCapabilities MultiChannelWfmGenerationEngine::queryArbWaveformCapabilitiesAfterClearing() {
    return agreedAnswer([](WfmGenerationEngineInterface& engine) {
        return engine.queryArbWaveformCapabilitiesAfterClearing();
    });
}

// Runs `inner` once, inside `around` for all channels. Calling `around` channel by channel instead
// would run `inner` several times, each time with only one channel prepared.
void MultiChannelWfmGenerationEngine::nestOverChannels(
    const std::function<void(WfmGenerationEngineInterface&, const std::function<void()>&)>& around,
    const std::function<void()>& inner) {
    std::vector<WfmGenerationEngineInterface*> engines;
    fanOut([&](WfmGenerationEngineInterface& engine) { engines.push_back(&engine); });
    std::function<void()> nested = inner;
    // Wrapping goes from the last channel to the first, so the first ends up outermost. For
    // channels 0 and 1 the result is around(0, around(1, inner)): channel 0 is prepared first and
    // given back last.
    for (auto engine = engines.rbegin(); engine != engines.rend(); ++engine) {
        // Each layer owns the one inside it by move, since `nested` is overwritten in the same
        // statement. `around` can be captured by reference because the layers run before this
        // function returns.
        nested = [channel = *engine, &around, within = std::move(nested)] { around(*channel, within); };
    }
    nested();
}

void MultiChannelWfmGenerationEngine::checkAfterClearing(const std::vector<WaveformAfterClearing>& waveforms,
                                                         const std::function<void()>& check) {
    // The check sees the planned waveforms on all channels together, and an exception from it
    // passes out through each channel's trial in turn.
    nestOverChannels(
        [&](WfmGenerationEngineInterface& channel, const std::function<void()>& within) {
            channel.checkAfterClearing(waveforms, within);
        },
        check);
}

void MultiChannelWfmGenerationEngine::checkWithoutWaveform(const std::string& name,
                                                           const std::function<void()>& check) {
    nestOverChannels([&](WfmGenerationEngineInterface& channel,
                         const std::function<void()>& within) { channel.checkWithoutWaveform(name, within); },
                     check);
}

void MultiChannelWfmGenerationEngine::keepMarkersOnRefusal(const std::function<void()>& step) {
    // The step runs once, within the undo records of all channels, so a refusal by one channel
    // reaches the records of the others too.
    nestOverChannels([](WfmGenerationEngineInterface& channel,
                        const std::function<void()>& within) { channel.keepMarkersOnRefusal(within); },
                     step);
}

void MultiChannelWfmGenerationEngine::checkInstanceSettings(const ChannelEngineSettingsList& settings) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.checkInstanceSettings(settings); });
}

const SequenceRecord& MultiChannelWfmGenerationEngine::createSequence(
    std::uint32_t count, const std::vector<std::uint32_t>& waveformHandles,
    const std::vector<std::uint32_t>& loopCounts, const std::vector<std::uint32_t>& sampleCounts,
    const std::vector<std::int32_t>& markerLocations) {
    // The return type is spelled out because a lambda would otherwise deduce a value and hand on a
    // copy instead of the sequence table's own record.
    return fanOut([&](WfmGenerationEngineInterface& engine) -> const SequenceRecord& {
        return engine.createSequence(count, waveformHandles, loopCounts, sampleCounts, markerLocations);
    });
}

void MultiChannelWfmGenerationEngine::deleteSequence(std::int32_t handle) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.deleteSequence(handle); });
}

void MultiChannelWfmGenerationEngine::clearSequences() {
    fanOut([](WfmGenerationEngineInterface& engine) { engine.clearSequences(); });
}

void MultiChannelWfmGenerationEngine::writeScript(const std::string& text) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.writeScript(text); });
}

void MultiChannelWfmGenerationEngine::deleteScript(const std::string& name) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.deleteScript(name); });
}

ArbWaveformCapabilities MultiChannelWfmGenerationEngine::queryArbWaveformCapabilities() {
    return agreedAnswer(
        [](WfmGenerationEngineInterface& engine) { return engine.queryArbWaveformCapabilities(); });
}

bool MultiChannelWfmGenerationEngine::isStreamingWaveform(const std::string& name) {
    return disjunction(
        [&](WfmGenerationEngineInterface& engine) { return engine.isStreamingWaveform(name); });
}

std::uint64_t MultiChannelWfmGenerationEngine::getStreamingSpaceAvailable(const std::string& name) {
    // The question goes to one engine, chosen by the same test that isStreamingWaveform uses,
    // because the waveform need not be streaming on every channel.
    return firstAnswering(
               [&](WfmGenerationEngineInterface& engine) { return engine.isStreamingWaveform(name); })
        .getStreamingSpaceAvailable(name);
}

void MultiChannelWfmGenerationEngine::setStreamingWriteTimeout(std::uint32_t milliseconds) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.setStreamingWriteTimeout(milliseconds); });
}

std::shared_ptr<WfmGenerationEngineInterface> makeWfmGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    std::uint32_t fpgaSession, const WfmTableNodes& nodes) {
    return makeGenerationEngine<WfmGenerationEngineInterface, WfmGenerationEngine,
                                MultiChannelWfmGenerationEngine>(context, currentSettings, fpgaSession,
                                                                 nodes);
}

}  // namespace qxVelmarQXFgenPlugin
