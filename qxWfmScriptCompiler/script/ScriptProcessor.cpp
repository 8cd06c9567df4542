/*
 * Compiles script text and turns the result into sequencer instructions. compile parses the text,
 * has the sequence generator make records and moves them into compiled scripts. translate then
 * writes a script start, each segment between a loop start and a loop end, and a closing jump or
 * script end into a ScriptEntry. For a fetch, translateSegment binds the waveform, rangeOf checks
 * the requested range against it, and appendFetches encodes one instruction or, with markers, one
 * for each piece. Loop and jump positions are indexes into the entry's instruction list, so the
 * order of appends matters.
 */
#include "qxWfmScriptCompiler/script/ScriptProcessor.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"
#include "qxWfmScriptCompiler/Parser.h"
#include "qxWfmScriptCompiler/script/FetchPieces.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/waveform/WaveformNaming.h"

namespace qxwgen {
namespace {

using Words = nSequenceInstruction::SequenceInstructionWords;
using qxwfmscriptcompiler::MarkerEntry;

// Upper bound for both a fetch's wait code and a loop's until code.
constexpr std::uint8_t kHighestTriggerCode = 8;
constexpr std::uint64_t kMostWords = std::numeric_limits<std::uint64_t>::max();
// Also the ceiling of a finite length, so a script that ends but counts this many words or more
// reads the same.
constexpr std::uint32_t kIndefiniteLength = 0xFFFFFFFF;

// Word counts saturate: a pass too long to count is as long as can be said.
std::uint64_t addWords(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? kMostWords : sum;
}
std::uint64_t multiplyWords(std::uint64_t a, std::uint64_t b) {
    // A body of 2^40 words looped 2^30 times would need 2^70 and gives the largest 64-bit value
    // instead.
    std::uint64_t product;
    return __builtin_mul_overflow(a, b, &product) ? kMostWords : product;
}

template <class Encode>
std::uint32_t appendInstruction(ScriptEntry& entry, Encode&& encode) {
    // The encoder writes straight into the new element and its word count is handed back. If it
    // throws, the new element stays at the end of the list. The reference is good only until the
    // next append, which may move the elements.
    return encode(entry.instructions.emplace_back());
}

// Takes the record by value, so that the names and marker lists can be moved out of it.
CompiledScript toCompiled(qxwfmscriptcompiler::ProcedureRecord record) {
    CompiledScript script;
    script.name = std::move(record.name);
    script.loopsForever = record.loopsForever;
    for (qxwfmscriptcompiler::LoopSegment& segment : record.segments) {
        CompiledSegment& compiled = script.segments.emplace_back();
        // The two segment types differ in their item type and cannot be assigned whole. The cast
        // selects the shared base, so just the loop parameters are copied here.
        static_cast<qxwfmscriptcompiler::LoopParameters&>(compiled) = segment;
        for (qxwfmscriptcompiler::FetchItem& item : segment.items)
            compiled.items.emplace_back(std::move(item));
    }
    return script;
}

LoopInstructionParameters loopParametersOf(const CompiledSegment& segment) {
    // Checked before the casts below, as a negative mode would turn into a large unsigned one.
    if (segment.loopMode < qxwfmscriptcompiler::kLoopCounted ||
        segment.loopMode > qxwfmscriptcompiler::kLoopUntilTrigger ||
        segment.untilTriggerCode > kHighestTriggerCode)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError);
    return {static_cast<std::uint32_t>(segment.loopMode), static_cast<std::uint32_t>(segment.loopCount),
            segment.untilTriggerCode, segment.clearMaskBeforeLoop};
}

}  // namespace

// The stages are handed the same policies_ and validator_, so the nesting state that the sequence
// generator resets for each script is the one the translators work with. Members are initialised
// in their declared order, whatever the order here, so a stage whose constructor uses another must
// be declared after it.
ScriptProcessor::ScriptProcessor(const qxwfmscriptcompiler::ScriptCompilerSettings& settings,
                                 SequenceInstructionsGeneratorInterface& encoder,
                                 std::uint32_t minimumInstructionLength)
    : parser_(qxwfmscriptcompiler::ParserFactory::create(settings)),
      validator_(settings),
      fetchTranslator_(validator_),
      instructionTranslator_(settings, policies_, fetchTranslator_, validator_),
      containerTranslator_(policies_, instructionTranslator_, validator_),
      sequenceGenerator_(policies_, containerTranslator_, validator_),
      encoder_(encoder),
      minimumInstructionLength_(minimumInstructionLength) {}

void ScriptProcessor::compile(const std::string& text, std::vector<CompiledScript>& out) {
    const std::unique_ptr<qxwfmscriptcompiler::iParseTree> tree = parser_->parse(text);
    std::vector<qxwfmscriptcompiler::ProcedureRecord> records;
    sequenceGenerator_.generate(*tree, records);
    // Filled apart from out, which is replaced only once everything has succeeded: a script error
    // leaves the caller's vector as it was.
    std::vector<CompiledScript> scripts;
    scripts.reserve(records.size());
    for (qxwfmscriptcompiler::ProcedureRecord& record : records)
        scripts.push_back(toCompiled(std::move(record)));
    out = std::move(scripts);
}

void ScriptProcessor::translate(CompiledScript& script, WaveformFinderInterface& finder, ScriptEntry& entry) {
    // Clears what an earlier translation left; script, downloaded and origin are not touched. An
    // exception further down leaves the entry partly filled.
    entry.totalWords = 0;
    entry.hasIndefiniteLoop = false;
    entry.repeatsForever = false;
    entry.finiteLength = 0;
    entry.instructions.clear();
    // Script start takes index 0, so the first segment's loop start is at index 1.
    entry.totalWords = appendInstruction(entry, [&](Words& out) { return encoder_.encodeScriptStart(out); });
    for (CompiledSegment& segment : script.segments) {
        const std::uint64_t words = translateSegment(segment, finder, entry);
        const bool counted = segment.loopMode == qxwfmscriptcompiler::kLoopCounted;
        // A body of 10 words in a counted loop of 3 adds 30; a loop without a fixed count adds one
        // pass, 10. The words of loop start and loop end are left out.
        entry.totalWords =
            addWords(entry.totalWords,
                     counted ? multiplyWords(words, static_cast<std::uint32_t>(segment.loopCount)) : words);
        entry.hasIndefiniteLoop = entry.hasIndefiniteLoop || !counted;
    }
    if (script.loopsForever) {
        // Jumps back to index 1, past the script start, so that the start is not run again on each
        // pass. The words of the jump are not counted.
        appendInstruction(entry, [&](Words& out) { return encoder_.encodeJump(1, out); });
    } else {
        entry.totalWords =
            addWords(entry.totalWords,
                     appendInstruction(entry, [&](Words& out) { return encoder_.encodeScriptEnd(out); }));
    }
    entry.repeatsForever = script.loopsForever;
    // The limit is applied before the narrowing cast; otherwise a total of 2^32 + 5 words would
    // become 5.
    entry.finiteLength =
        entry.hasIndefiniteLoop || entry.repeatsForever
            ? kIndefiniteLength
            : static_cast<std::uint32_t>(std::min<std::uint64_t>(entry.totalWords, kIndefiniteLength));
}

std::uint64_t ScriptProcessor::translateSegment(CompiledSegment& segment, WaveformFinderInterface& finder,
                                                ScriptEntry& entry) {
    const LoopInstructionParameters loop = loopParametersOf(segment);
    // Taken before the loop start is appended, hence the 1 added: with only the script start in
    // the list, the loop start gets index 1 and the body begins at 2. Loop end is given the same
    // position.
    const auto bodyPosition = static_cast<std::uint32_t>(entry.instructions.size() + 1);
    appendInstruction(entry, [&](Words& out) { return encoder_.encodeLoopStart(bodyPosition, loop, out); });
    std::uint64_t words = 0;
    for (CompiledFetch& fetch : segment.items) {
        // A wait names no waveform, so the finder is not asked. For other items each translation
        // looks the reference up again and replaces the earlier one.
        if (!fetch.isWait)
            fetch.waveformRef = finder.findWaveformReference(fetch.waveformName);
        words = addWords(words, appendFetches(fetch, entry));
    }
    appendInstruction(entry, [&](Words& out) { return encoder_.encodeLoopEnd(bodyPosition, loop, out); });
    return words;
}

// Answers how many samples to fetch and the address of the waveform, or throws. The start offset
// is not added to the address, since appendFetches passes it on separately. The order of the tests
// decides which error a range with several faults gives.
ScriptProcessor::FetchRange ScriptProcessor::rangeOf(const CompiledFetch& fetch) const {
    if (fetch.isWait) {
        if (fetch.length < 0) {
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidWaveformLengthToIgnore,
                              [&](qxerr::ElaborationBuilder& builder) {
                                  builder.addUsageInt32("kUsageTypeWaveformLength", fetch.length);
                              });
        }
        return {static_cast<std::uint32_t>(fetch.length), 0};
    }
    // The shared pointer keeps the waveform alive to the end of the function, which the naming
    // lambda needs. Null means that the reference is unbound or its waveform is gone.
    const std::shared_ptr<WaveformMetaData> waveform = fetch.waveformRef.lock();
    if (!waveform)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError);
    const std::uint32_t waveformLength = waveform->length;
    // A negative offset turns into 2147483648 or more, so the comparison below rejects it for
    // every shorter waveform.
    const auto startOffset = static_cast<std::uint32_t>(fetch.startOffset);
    const auto naming = [&](qxerr::ElaborationBuilder& builder) {
        qxwgen::addWaveformNaming(builder, waveform->name)
            .addUsageUInt32("kUsageTypeWaveformLength", waveformLength);
    };
    if (startOffset > waveformLength) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorStartPositionExceedsWaveformLength,
                          [&](qxerr::ElaborationBuilder& builder) {
                              naming(builder.addUsageUInt32("kUsageTypeStartOffset", startOffset));
                          });
    }
    // Without a subset the entry plays the rest of the waveform (all of it: the compiler gives offset 0).
    if (fetch.length == -1)
        return {waveformLength - startOffset, waveform->address};
    // The sign is tested first, since a negative length cast to unsigned would pass as a large
    // one. -1 has already returned above.
    if (fetch.length < 0 || static_cast<std::uint32_t>(fetch.length) < minimumInstructionLength_) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorRequestedWaveformLengthIsTooSmall,
                          [&](qxerr::ElaborationBuilder& builder) {
                              builder.addUsageInt32("kUsageTypeSubsetLength", fetch.length)
                                  .addUsageUInt32("kUsageTypeMinSubsetLength", minimumInstructionLength_);
                          });
    }
    const auto length = static_cast<std::uint32_t>(fetch.length);
    if (length > waveformLength) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorRequestedWaveformLengthExceedsAllocatedLength,
                          [&](qxerr::ElaborationBuilder& builder) {
                              naming(builder.addUsageInt32("kUsageTypeSubsetLength", fetch.length));
                          });
    }
    // Summed in 64 bits, because a 32-bit sum could wrap to a small value. In a waveform of 100
    // samples, offset 60 and length 50 each stay within it but together end at 110.
    if (std::uint64_t{startOffset} + length > waveformLength) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidStartPositionAndWaveformLengthCombination,
                          [&](qxerr::ElaborationBuilder& builder) {
                              naming(builder.addUsageUInt32("kUsageTypeSubsetStartOffset", startOffset)
                                         .addUsageInt32("kUsageTypeSubsetLength", fetch.length));
                          });
    }
    return {length, waveform->address};
}

void ScriptProcessor::checkMarkers(const CompiledFetch& fetch, std::uint32_t sampleCount) const {
    std::vector<std::uint32_t> positions(fetch.markers.size());
    std::transform(fetch.markers.begin(), fetch.markers.end(), positions.begin(),
                   [](const MarkerEntry& marker) { return static_cast<std::uint32_t>(marker.position); });
    // Only positions are handed over, without the masks. Runs before cutAtMarkers, which relies on
    // the spacing and number of the markers having been checked.
    qxwfmscriptcompiler::checkMarkersPlayable(positions, sampleCount, minimumInstructionLength_);
}

std::uint64_t ScriptProcessor::appendFetches(const CompiledFetch& fetch, ScriptEntry& entry) {
    // Comes before any append, so a rejected range adds no instruction for this fetch.
    const FetchRange range = rangeOf(fetch);
    if (fetch.triggerCode > kHighestTriggerCode)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError);
    // Shared by all pieces of the entry: address and idle flag are set once, and encodePiece
    // replaces the rest for each piece.
    FetchInstructionParameters parameters;
    parameters.waveformAddress = range.byteAddress;
    parameters.idle = fetch.isWait != 0;
    const auto encodePiece = [&](const FetchPiece& piece) -> std::uint64_t {
        parameters.sampleCount = piece.sampleCount;
        parameters.startOffset = piece.startOffset;
        parameters.markerPosition = piece.markerPosition;
        parameters.markerMask = piece.markerMask;
        // Only the piece that starts the entry clears and waits; repeated on later pieces, the
        // trigger would be awaited again in the middle of the entry.
        parameters.clearMask = piece.startsEntry ? fetch.clearTriggerMask : 0;
        parameters.waitTriggerCode = piece.startsEntry ? fetch.triggerCode : 0;
        return appendInstruction(entry, [&](Words& out) { return encoder_.encodeFetch(parameters, out); });
    };
    const auto startOffset = static_cast<std::uint32_t>(fetch.startOffset);
    if (fetch.markers.empty())
        return encodePiece({startOffset, range.sampleCount, 0, 0, true});
    checkMarkers(fetch, range.sampleCount);
    std::uint64_t words = 0;
    for (const FetchPiece& piece :
         cutAtMarkers(startOffset, range.sampleCount, fetch.markers, minimumInstructionLength_))
        words = addWords(words, encodePiece(piece));
    return words;
}

}  // namespace qxwgen
