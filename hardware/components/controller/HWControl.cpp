/*
 * Drives waveform generation on a board: it caches traits and settings, places waveforms in board
 * memory, sends samples through the download FIFO and compiles scripts into instructions. The
 * waveform table, the memory manager and the board have to agree, so allocations and writes
 * validate first and undo or postpone their bookkeeping when a step throws. The usual order is to
 * allocate and write waveforms, write a script that fetches them, load it, then initiate. Write
 * positions are kept in bytes while callers count in samples. Only a streaming waveform that is
 * being generated may be written past its end, wrapping to the start.
 */
#include "hardware/components/controller/HWControl.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/ScopeExitCleanupOperation.h"
#include "foundation/qxtime/Timeout.h"
#include "hardware/components/controller/WaveformAllocationCheck.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"
#include "qxWfmScriptCompiler/qxcheckname/CheckName.h"
#include "qxWfmScriptCompiler/settings/EqualsIgnoringCase.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/download/DataWrapperNoCopy.h"
#include "qxwgen/hwControl/ThrowingCall.h"
#include "qxwgen/waveform/WaveformNaming.h"

namespace qxwgen {
namespace {

using tStatus = nQXAPALS100::tStatus;
using qxwgen_errors::nQXAPALS100_tStatus_kInvalidParameter;

constexpr std::size_t kMaxWaveformNameLength = 511;
constexpr std::int32_t kInstructionTransferTimeoutMs = 5000;
constexpr char kWritePositionUsage[] = "Write Position";

// Values setWritePosition accepts for relativeTo, which arrives as a plain integer; anything else
// is refused there as an invalid parameter.
enum WritePositionBase : std::int32_t { kFromStart = 0, kFromCurrentPosition = 1 };

// A board that reports no sample or memory-word size cannot hold waveforms; refusing it here keeps
// every later size computation from dividing by zero.
void checkTraits(const HWTraits& traits) {
    // Later code divides by whole bytes, so a size under 8 bits counts as none: 7 / 8 is 0 and is
    // refused, 16 / 8 is 2 and passes.
    if (traits.sampleBits / 8 == 0 || traits.memoryWordBits / 8 == 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt32("kUsageTypeInvalidValue", traits.sampleBits)
                .addUsageUInt32("kUsageTypeInvalidValue", traits.memoryWordBits);
        });
    }
}

// A quantum of 0 means that no alignment is required, which also avoids a modulo by zero.
bool isMultiple(std::uint64_t value, std::uint64_t quantum) {
    return quantum == 0 || value % quantum == 0;
}

// Clamps the time left to the signed 32-bit range that a transfer takes, so a very long deadline
// cannot turn negative in the cast.
std::int32_t remainingMs(const qxVelmarQXFgenPlugin::nQXAPAL000::tTimeout& deadline) {
    const std::uint64_t left =
        qxVelmarQXFgenPlugin::remainingTimeout(deadline, qxVelmarQXFgenPlugin::nQXAPAL000::kMilliseconds);
    return static_cast<std::int32_t>(std::min<std::uint64_t>(left, std::numeric_limits<std::int32_t>::max()));
}

// A stepwise write feeds one transfer, which cannot wrap around the waveform.
[[noreturn]] void refuseWrappingWrite(const std::string& name) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [&](qxerr::ElaborationBuilder& b) {
        qxwgen::addWaveformNaming(
            b.addComment("A write in steps cannot wrap around a streaming waveform being generated."), name);
    });
}

}  // namespace

// Members are initialized in declaration order, not in the order of this list. readTraits, run to
// build memoryManager_, already uses commandControl_ and stateManager_ and fills traits_, so those
// must be declared ahead of memoryManager_. The comma expression for scriptProcessor_ then copies
// the minimum length and alignment from the traits into compilerSettings_ before the processor is
// built from it, so both traits_ and compilerSettings_ must be ready by then.
HWControl::HWControl(CommandControlInterface& commandControl, qxisl::Fifo<unsigned char>& fifo,
                     const qxwfmscriptcompiler::ScriptCompilerSettings& compilerSettings,
                     WaveformTableInterface& waveformTable, ScriptTableInterface& scriptTable)
    : commandControl_(commandControl),
      fifo_(fifo),
      downloadManager_(commandControl_, fifo_),
      stateManager_({&commandControl_, &downloadManager_}, this, {&downloadManager_}, this,
                    {&downloadManager_, &encoder_}),
      memoryManager_(readTraits()),
      compilerSettings_(compilerSettings),
      waveformTable_(waveformTable),
      scriptTable_(scriptTable),
      scriptProcessor_((compilerSettings_.minimumWaitLength = traits_.minimumInstructionLength,
                        compilerSettings_.alignmentQuantum = traits_.alignmentQuantum, compilerSettings_),
                       encoder_, traits_.minimumInstructionLength) {}

MemoryBlockManager HWControl::readTraits() {
    throwingCall([&](tStatus& status) { commandControl_.readHWTraits(traits_, status, true); });
    // Checked before the traits are distributed or used to lay out the memory, so a board with
    // unusable sizes makes construction fail here.
    checkTraits(traits_);
    stateManager_.distributeTraits(traits_);
    return emptyMemory(traits_);
}

void HWControl::getHWTraits(HWTraits& traits, bool refresh) {
    if (refresh)
        throwingCall([&](tStatus& status) { commandControl_.readHWTraits(traits_, status, true); });
    traits = traits_;
}

std::uint64_t HWControl::getLargestFreeBlockSamples() {
    return largestFreeBlockSamples(memoryManager_, traits_);
}

void HWControl::receiveSettings(const GenerationSettings& settings) {
    throwingCall([&](tStatus& status) { commandControl_.writeSettings(toSettingsBlock(settings), status); });
    // The cached copy changes only after the board took the block, so a throwing write leaves
    // settings_ as it was. The full flag keeps its cached value here; receiveFullSettings replaces
    // it along with the rest.
    copySettingsExceptFullFlag(settings_, settings);
}

void HWControl::receiveFullSettings(const GenerationSettings& settings) {
    throwingCall(
        [&](tStatus& status) { commandControl_.writeFullSettings(toFullSettingsBlock(settings), status); });
    settings_ = settings;
}

void HWControl::provideSettings(GenerationSettings& settings) {
    // The caller's own full flag is left untouched.
    copySettingsExceptFullFlag(settings, settings_);
}

void HWControl::setDownloadFifoConfiguration(const DownloadFifoConfiguration& config) {
    // Kept here as well as in the download manager, because each transfer request built by this
    // class carries the block size.
    transferBlockBytes_ = config.transferBlockBytes;
    downloadManager_.setFifoConfiguration(config);
}

void HWControl::initiateGeneration() {
    // A script must have been loaded under a non-empty name first; loadScript with an empty name
    // brings this refusal back.
    if (scriptTable_.getLoadedScriptName().empty())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorActiveSequenceNotSpecified);
    stateManager_.commit();
    stateManager_.initiate();
}

void HWControl::abortGeneration() {
    // Read before the abort, which changes the state; afterwards there would be no telling whether
    // generation was under way.
    const std::uint32_t previous = stateManager_.getState();
    stateManager_.abort();
    if (settings_.streamingEnabled == 0 || previous != kStateGenerating)
        return;
    // Streaming restarts from the beginning: the cached write position and the board's stream
    // position are both rewound, since resetting one alone would leave them disagreeing about
    // where the next samples go.
    waveformTable_.findWaveform(std::string(settings_.streamingWaveformName.view())).writePosition = 0;
    throwingCall([&](tStatus& status) { commandControl_.resetStreamPosition(status); });
}

void HWControl::queryGenerationDone(bool& done) {
    throwingCall([&](tStatus& status) { commandControl_.queryDone(done, status); });
}

void HWControl::queryDataUnderflow(bool& underflow) {
    throwingCall([&](tStatus& status) { commandControl_.queryUnderflow(underflow, status); });
}

bool HWControl::checkGenerationDone() {
    bool underflow = false;
    // Underflow is asked for first, so a generation that ended after running out of data is
    // reported as an error and not as done.
    queryDataUnderflow(underflow);
    if (underflow)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorDeviceDataUnderflow);
    bool done = false;
    queryGenerationDone(done);
    return done;
}

// Changes nothing, so it can be used to ask whether an allocation would be accepted. The name is
// tested before the size: empty, then malformed, then unusable in a script, then already taken.
void HWControl::checkAllocation(const std::string& name, std::uint32_t sampleCount) {
    if (name.empty())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWaveformNameIsEmpty);
    qxerr::Status nameStatus;
    qxcheckname::checkName(name.c_str(), false, kMaxWaveformNameLength, nameStatus);
    if (nameStatus.code < 0)
        qxerr::throwStatus(nameStatus);
    qxwfmscriptcompiler::checkWaveformNameForScript(name);
    if (waveformTable_.containsWaveform(name)) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorWaveformNameAlreadyExists,
            [&](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeWaveformName", name); });
    }
    checkWaveformAllocation(sampleCount, traits_, memoryManager_);
}

// The table entry is made before the memory is reserved. If the reservation throws, the guard
// removes the entry again, so no waveform is left in the table without an address.
void HWControl::allocateWaveform(const std::string& name, std::uint32_t sampleCount) {
    checkAllocation(name, sampleCount);
    WaveformMetaData& metaData = waveformTable_.addWaveform(name, sampleCount);
    const auto removeEntry =
        qxVelmarQXFgenPlugin::makeScopeExitCleanupOperation([&] { waveformTable_.removeWaveform(name); });
    metaData.address = memoryManager_.allocate(waveformAllocationBytes(sampleCount, traits_));
    removeEntry->dismiss();
    // Done last, when the waveform has both an entry and an address, because scripts that lost a
    // waveform of this name are translated against it again.
    rebindScripts();
}

// Positions are computed in 64 bits, so that an offset far outside the waveform is refused instead of
// wrapping into range.
void HWControl::setWritePosition(const std::string& name, std::int32_t relativeTo, std::int32_t offset) {
    if (!isMultiple(static_cast<std::uint32_t>(offset), traits_.alignmentQuantum)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWritePositionIsNotMultipleOfAlignmentQuantum,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt32("kUsageTypeAlignmentQuantum", traits_.alignmentQuantum);
                          });
    }
    WaveformMetaData& metaData = waveformTable_.findWaveform(name);
    const auto sampleBytes = static_cast<std::int64_t>(bytesPerSample());
    // Samples become bytes here: an offset of -100 with 2-byte samples gives a delta of -200,
    // which is valid only from a current position of at least 200.
    const std::int64_t delta = static_cast<std::int64_t>(offset) * sampleBytes;
    std::int64_t position = 0;
    if (relativeTo == kFromStart) {
        position = delta;
    } else if (relativeTo == kFromCurrentPosition) {
        position = delta + static_cast<std::int64_t>(metaData.writePosition);
    } else {
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter_tStatus,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageString("kUsageTypeParameterName", kWritePositionUsage);
                          });
    }
    // The end itself is a valid position. With 1000 samples of 2 bytes, 2000 is accepted and 2002
    // is refused, reported as sample 1001. A waveform left at its end has no room for an ordinary
    // write until the position is moved.
    if (position < 0 || position > static_cast<std::int64_t>(metaData.length) * sampleBytes) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWritePositionIsOutsideWaveformBoundary,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt32("kUsageTypeAllocWaveformLength", metaData.length)
                                  .addUsageInt64(kWritePositionUsage, position / sampleBytes);
                          });
    }
    metaData.writePosition = static_cast<std::uint64_t>(position);
}

void HWControl::checkWaveformWrite(const std::string& name, std::uint64_t count) {
    checkSampleCount(count);
    // Only the refusal matters here; whether the write would wrap is ignored.
    checkWriteFits(name, waveformTable_.findWaveform(name), count);
}

void HWControl::checkSampleCount(std::uint64_t count) {
    if (count == 0) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorNumSamplesInWaveformMustBeGreaterThanZero,
            [&](qxerr::ElaborationBuilder& b) { b.addUsageUInt64("kUsageTypeWaveformLength", 0); });
    }
}

// Throws when the write would run past the end, and otherwise tells the caller whether it has to
// wrap. With 1000 samples of 2 bytes and a position of 1600 bytes, 200 samples end exactly at 2000
// and fit, while 201 are refused. The limit is lifted only for the streaming waveform during
// generation, whose space is reused from the start.
bool HWControl::checkWriteFits(const std::string& name, const WaveformMetaData& metaData,
                               std::uint64_t count) {
    const bool wraps = stateManager_.getState() == kStateGenerating && isStreamingWaveform(name);
    if (!wraps && metaData.writePosition + count * bytesPerSample() > metaData.length * bytesPerSample()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorCannotWriteDataOutsideWaveformBoundaries,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt32("kUsageTypeAllocWaveformLength", metaData.length)
                                  .addUsageUInt64(kWritePositionUsage,
                                                  metaData.writePosition / bytesPerSample())
                                  .addUsageUInt64("kUsageTypeNumSampsToWrite", count);
                          });
    }
    return wraps;
}

// Sends the samples in one transfer, or in several when a streaming waveform wraps. The stored
// write position moves only when all of them succeeded, so after a failure it still has its old
// value, although some samples may have reached the board. A waveform allocated by this call is
// deleted again if a later step throws.
void HWControl::writeWaveform(const std::string& name, DataWrapperInterface& data, std::int32_t timeoutMs,
                              bool allocateIfMissing) {
    downloadManager_.startFifo();
    const std::uint64_t count = data.elementCount();
    checkSampleCount(count);
    std::shared_ptr<qxVelmarQXFgenPlugin::ScopeExitCleanupOperationInterface> deleteAllocated;
    if (allocateIfMissing && !waveformTable_.containsWaveform(name)) {
        // Clamped instead of cast, so that a huge count is not cut down to a small one: 4294967306
        // would otherwise become 10 and allocate a tiny waveform.
        allocateWaveform(name, static_cast<std::uint32_t>(std::min<std::uint64_t>(
                                   count, std::numeric_limits<std::uint32_t>::max())));
        deleteAllocated = qxVelmarQXFgenPlugin::makeScopeExitCleanupOperation([&] { deleteWaveform(name); });
    }
    WaveformMetaData& metaData = waveformTable_.findWaveform(name);
    const bool wraps = checkWriteFits(name, metaData, count);
    const std::uint64_t bytes = count * bytesPerSample();
    const std::uint64_t capacity = metaData.length * bytesPerSample();
    std::uint64_t position = metaData.writePosition;
    qxVelmarQXFgenPlugin::nQXAPAL000::tTimeout deadline;
    // One deadline covers all the chunks, so wrapping does not extend the caller's timeout. A
    // negative timeout counts as 0.
    deadline.startMilliseconds(static_cast<std::uint64_t>(std::max<std::int32_t>(timeoutMs, 0)));
    // With a capacity of 2000 bytes, a position of 1600 and 1000 bytes to write, the first pass
    // sends 400 and reaches 2000; the second wraps to 0, sends the other 600 and ends at 600.
    // Without wrapping, checkWriteFits has ensured that a single pass is enough.
    for (std::uint64_t written = 0; written < bytes;) {
        if (wraps)
            position %= capacity;
        // Cut at the end of the waveform, because one transfer cannot run over it. The position
        // may be left equal to the capacity; the modulo above turns that into 0 on the next
        // wrapping pass.
        const std::uint64_t chunk = std::min(capacity - position, bytes - written);
        downloadManager_.transfer(waveformRequest(metaData, position, chunk, written), data,
                                  remainingMs(deadline));
        written += chunk;
        position += chunk;
    }
    metaData.writePosition = position;
    if (deleteAllocated)
        deleteAllocated->dismiss();
}

// Describes one contiguous piece: position is the byte offset inside the waveform, while
// sourceOffset is the byte offset in the caller's data. They differ once a write starts
// mid-waveform or wraps. The total that the preparation reports is not used.
TransferRequest HWControl::waveformRequest(const WaveformMetaData& metaData, std::uint64_t position,
                                           std::uint64_t bytes, std::uint64_t sourceOffset) {
    TransferRequest request;
    request.blockBytes = transferBlockBytes_;
    std::uint64_t total = 0;
    downloadManager_.prepareWaveformTransfer(bytes, metaData.address, position, total, request);
    request.dataBytes = bytes;
    request.sourceOffset = sourceOffset;
    return request;
}

// One waveform write that the caller fills piece by piece: acquire a region, fill it, release it,
// repeat until bytesLeft is 0, then finish. Dropping the object before finish succeeds aborts the
// transfer. It holds references to the download manager and the waveform's table entry, so both
// must outlive it, and the waveform must not be deleted while the write is open.
class HWControl::SteppedWaveformWrite final : public StepwiseWriteInterface {
public:
    SteppedWaveformWrite(DownloadManager& downloadManager, WaveformMetaData& metaData, std::uint64_t bytes)
        : downloadManager_(downloadManager), metaData_(metaData), bytes_(bytes), left_(bytes) {}
    ~SteppedWaveformWrite() override {
        if (finished_)
            return;
        try {
            downloadManager_.abortTransfer();
        } catch (...) {  // the failure that dropped the write is the one reported
        }
    }
    SteppedWaveformWrite(const SteppedWaveformWrite&) = delete;
    SteppedWaveformWrite& operator=(const SteppedWaveformWrite&) = delete;

    std::uint64_t bytesLeft() override { return left_; }
    std::uint64_t stepBytes() override { return downloadManager_.stepBytes(); }
    unsigned char* acquire(std::uint64_t bytes) override {
        unsigned char* region = downloadManager_.acquireData(bytes);
        // Recorded only once the region was obtained, so a failed acquire does not count towards
        // the bytes left.
        acquired_ = bytes;
        return region;
    }
    void release() override {
        const std::uint64_t bytes = acquired_;
        // Cleared before the release, so a repeated release cannot subtract the same bytes twice.
        // left_ drops only after the download manager accepted the release.
        acquired_ = 0;
        downloadManager_.releaseData();
        left_ -= bytes;
    }
    // The download refuses to finish before every byte is written.
    void finish() override {
        // If this throws, finished_ stays false and the destructor aborts the transfer, with the
        // write position still at its old value.
        downloadManager_.finishTransfer();
        finished_ = true;
        // Moved once for the whole write rather than at each release, so an abandoned write does
        // not advance it.
        metaData_.writePosition += bytes_;
    }

private:
    DownloadManager& downloadManager_;
    WaveformMetaData& metaData_;
    std::uint64_t bytes_;
    std::uint64_t left_;
    std::uint64_t acquired_ = 0;
    bool finished_ = false;
};

// Unlike writeWaveform, this never allocates a missing waveform and refuses the wrapping case, so
// the write is a single request starting at the current position. The position moves only when the
// returned object is finished.
std::unique_ptr<StepwiseWriteInterface> HWControl::beginWaveformWrite(const std::string& name,
                                                                      std::uint64_t count,
                                                                      std::int32_t timeoutMs) {
    downloadManager_.startFifo();
    checkSampleCount(count);
    WaveformMetaData& metaData = waveformTable_.findWaveform(name);
    if (checkWriteFits(name, metaData, count))
        refuseWrappingWrite(name);
    const std::uint64_t bytes = count * bytesPerSample();
    // Made first, so that a begin failing after the board was told is ended as well.
    auto write = std::make_unique<SteppedWaveformWrite>(downloadManager_, metaData, bytes);
    downloadManager_.beginTransfer(waveformRequest(metaData, metaData.writePosition, bytes, 0), bytes,
                                   timeoutMs);
    return write;
}

void HWControl::deleteWaveform(const std::string& name) {
    // Read first, because the address is needed to free the memory and goes away with the table
    // entry.
    const std::uint64_t address = waveformTable_.findWaveform(name).address;
    waveformTable_.removeWaveform(name);
    memoryManager_.free(address);
}

void HWControl::deleteAllWaveforms() {
    // Scripts go before the waveforms they fetch. The memory is reset as a whole at the end, when
    // no table entry holds an address in it any more.
    deleteAllScripts();
    waveformTable_.removeAllWaveforms();
    memoryManager_.reset();
}

std::vector<CompiledScript> HWControl::compiledScripts(const std::string& text) {
    std::vector<CompiledScript> scripts;
    scriptProcessor_.compile(text, scripts);
    return scripts;
}

// Turns a compiled script into a table entry without storing it, so writeScript can hold back a
// whole text and checkScript can discard the result. Waveforms are looked up in the current table,
// so those it fetches have to be allocated beforehand.
std::shared_ptr<ScriptEntry> HWControl::translatedScript(CompiledScript& script, ScriptOrigin origin) {
    auto entry = std::make_shared<ScriptEntry>();
    entry->origin = origin;
    scriptProcessor_.translate(script, waveformTable_, *entry);
    // Copied after translation and kept with the entry: rebindScripts examines the waveform
    // references in it and translates from it again.
    entry->script = script;
    // The instruction count is known only after translation; a script with exactly the maximum
    // passes.
    if (entry->instructions.size() > traits_.maximumInstructionCount)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSequenceSizeTooLarge);
    return entry;
}

namespace {

// True when at least one fetch refers to a waveform that was deleted and whose name exists again.
// A fetch whose name is still missing does not count, since translating again could not help it.
// Waits fetch nothing and are skipped.
bool lostWaveformFound(const ScriptEntry& entry, const WaveformFinderInterface& waveforms) {
    return std::any_of(
        entry.script.segments.begin(), entry.script.segments.end(), [&](const CompiledSegment& s) {
            return std::any_of(s.items.begin(), s.items.end(), [&](const CompiledFetch& fetch) {
                return !fetch.isWait && fetch.waveformRef.expired() &&
                       waveforms.containsWaveform(fetch.waveformName);
            });
        });
}

}  // namespace

void HWControl::rebindScripts() {
    // Collected first and replaced afterwards, so the script table is not modified while it is
    // being walked.
    std::vector<std::pair<std::string, std::shared_ptr<ScriptEntry>>> lost;
    scriptTable_.forEachScript([&](const std::string& name, const std::shared_ptr<ScriptEntry>& entry) {
        if (lostWaveformFound(*entry, waveformTable_))
            lost.emplace_back(name, entry);
    });
    for (const auto& [name, entry] : lost) {
        // Translation works on a copy, so when it is refused, for example because a second
        // waveform is still missing, the stored entry stays as it was.
        CompiledScript script = entry->script;
        try {
            scriptTable_.addScript(name, translatedScript(script, entry->origin));
        } catch (const qxerr::Exception&) {
            // Its start is refused naming the waveform, as it was before the waveform came back.
        }
    }
}

// Every script of the text is translated before the first is stored: a refused one stores none.
void HWControl::writeScript(const std::string& text, ScriptOrigin origin) {
    downloadManager_.startFifo();
    std::vector<CompiledScript> scripts = compiledScripts(text);
    std::vector<std::shared_ptr<ScriptEntry>> entries;
    entries.reserve(scripts.size());
    for (CompiledScript& script : scripts)
        entries.push_back(translatedScript(script, origin));
    // Nothing is stored until this loop, which runs only once the whole text has compiled and
    // translated.
    for (std::size_t i = 0; i < scripts.size(); ++i)
        scriptTable_.addScript(scripts[i].name, std::move(entries[i]));
}

// Compiles and translates the whole text, so errors in any of its scripts are raised, but stores
// nothing. The result is the finite length of the script with the given name, ignoring case; if
// the text holds it twice, the last one counts. A name not in the text is looked up among the
// stored driver scripts, and an empty name that matches nothing gives 0.
std::uint32_t HWControl::checkScript(const std::string& text, const std::string& name) {
    std::shared_ptr<ScriptEntry> named;
    for (CompiledScript& script : compiledScripts(text)) {
        std::shared_ptr<ScriptEntry> entry = translatedScript(script, ScriptOrigin::kDriver);
        if (qxsstutf8::compareIgnoringCase(script.name, name) == 0)
            named = std::move(entry);
    }
    if (named || name.empty())
        return named ? named->finiteLength : 0;
    return scriptTable_.getScriptEntry(name, ScriptOrigin::kDriver)->finiteLength;
}

void HWControl::transferInstructions(ScriptEntry& entry) {
    const auto count = static_cast<std::uint32_t>(entry.instructions.size());
    TransferRequest request;
    request.blockBytes = transferBlockBytes_;
    downloadManager_.prepareInstructionTransfer(count, request);
    DataWrapperNoCopy<nSequenceInstruction::SequenceInstructionWords> words(entry.instructions.data(), count);
    downloadManager_.transfer(request, words, kInstructionTransferTimeoutMs);
    // Set only after the transfer returned, so a failed download is not mistaken for a complete
    // one.
    entry.downloaded = true;
}

void HWControl::loadScript(const std::string& name, ScriptOrigin origin, std::uint32_t& finiteLength) {
    if (name.empty()) {
        // An empty name leaves no script loaded, which makes initiateGeneration refuse to start.
        scriptTable_.setLoadedScript(name, origin);
        finiteLength = 0;
        return;
    }
    const std::shared_ptr<ScriptEntry> entry = scriptTable_.getScriptEntry(name, origin);
    // The downloaded flag alone is not enough, because another script may have been sent since.
    // Loading A, then B, then A again sends A twice; loading A twice in a row sends it once.
    if (!entry->downloaded || !scriptTable_.isLoadedScript(name, origin))
        transferInstructions(*entry);
    finiteLength = entry->finiteLength;
    // Recorded last, so when the transfer throws, the table does not name a script whose
    // instructions never arrived.
    scriptTable_.setLoadedScript(name, origin);
}

bool HWControl::isStreamingWaveform(const std::string& name) {
    // Answered from the cached settings without asking the board, and ignoring case, so "Wave" and
    // "WAVE" are the same waveform.
    return equalsIgnoringCase(settings_.streamingWaveformName.text(), name.c_str());
}

std::uint64_t HWControl::getStreamingSpaceAvailable(const std::string& name) {
    if (name.empty()) {
        // Names the read and the setting it needs, since no waveform was named.
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorSpecifiedWaveformNotFound, [](qxerr::ElaborationBuilder& b) {
                b.addUsageInt32("kUsageTypeAttributeIdentifier",
                                static_cast<std::int32_t>(
                                    qxVelmarQXFgenPlugin::attributeId::kStreamingSpaceAvailableInWaveform))
                    .addUsageInt32(
                        "kUsageTypeUnspecifiedProperty",
                        static_cast<std::int32_t>(qxVelmarQXFgenPlugin::attributeId::kStreamingWaveformName));
            });
    }
    const WaveformMetaData& metaData = waveformTable_.findWaveform(name);
    // Without active streaming the space is what lies between the write position and the end: 1000
    // samples of 2 bytes with a position of 600 bytes leave 700 samples.
    if (stateManager_.getState() != kStateGenerating || !isStreamingWaveform(name))
        return metaData.length - metaData.writePosition / bytesPerSample();
    std::uint64_t freeWords =
        throwingCall([&](tStatus& status) { return commandControl_.queryStreamFreeWords(status); });
    const std::uint64_t memoryWordBytes = traits_.memoryWordBits / 8;
    // When the waveform does not fill whole memory words, one free word is held back, since a word
    // is then only partly covered by samples. With 1001 samples of 2 bytes and 16-byte words, 2002
    // is no multiple of 16, so 10 free words count as 9 and give 72 samples instead of 80. The
    // test for 0 keeps the unsigned count from wrapping.
    if (freeWords > 0 && !isMultiple(metaData.length * bytesPerSample(), memoryWordBytes))
        --freeWords;
    return freeWords * memoryWordBytes / bytesPerSample();
}

}  // namespace qxwgen
