/*
 * Packs script steps into the four 32-bit words of a sequencer instruction. Fetches and the idle
 * instructions at both ends of a script first go through splitIntoMemoryWords, which turns a
 * sample range into whole memory words plus the samples to skip and pad. Loops and jumps carry
 * only list positions and flags and need no traits. The traits must be received before the first
 * fetch-layout instruction, since their initial zeros are refused.
 */
#include "qxwgen/script/SequenceInstructionsGenerator.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"

namespace qxwgen {
namespace {

using namespace nSequenceInstruction;

// Low bits of word3 in the fetch layout; the marker position follows from bit 2.
constexpr std::uint32_t kIdleBit = 0x1;
constexpr std::uint32_t kFinalBit = 0x2;
// Trigger code 1 in the wait field of word2, which starts at bit 24.
constexpr std::uint32_t kWaitForStartTrigger = 0x01000000;
// Mode bits in word2 of a loop instruction. A loop that runs forever sets neither.
constexpr std::uint32_t kLoopUntilTriggerBit = 0x10;
constexpr std::uint32_t kLoopCountedBit = 0x20;

constexpr std::uint32_t opcodeBits(Opcode opcode) {
    return static_cast<std::uint32_t>(opcode) << kOpcodeShift;
}

// headSkip and tailPad are six bits each: the low four in bits 0-7, the high two in bits 28-31.
constexpr std::uint32_t skipAndPadBits(std::uint32_t headSkip, std::uint32_t tailPad) {
    // For headSkip 37 and tailPad 20 the low parts 5 and 4 give 0x45, and the high parts 2 and 1
    // give 0x60000000, together 0x60000045.
    return (headSkip & 0xF) | (tailPad & 0xF) << 4 | (headSkip >> 4 & 0x3) << 28 | (tailPad >> 4 & 0x3) << 30;
}

[[noreturn]] void refuse(const char* parameter, std::uint64_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageUInt64("kUsageTypeInvalidValue", value);
    });
}

}  // namespace

// Each division by W goes through this check. Zero could not be divided by, and with W above 64 a
// skip or pad could reach 64 or more, beyond six bits.
std::uint32_t SequenceInstructionsGenerator::samplesPerMemoryWord() const {
    const std::uint32_t w = traits_.samplesPerMemoryWord;
    if (w == 0 || w > kMaxSamplesPerMemoryWord)
        refuse("samplesPerMemoryWord", w);
    return w;
}

// With W = 16, 20 samples from sample 37 start in word 2 with headSkip 5. The total of 25 fills
// one word and leaves 9, so wordCount becomes 2 and tailPad 7: 5 + 20 + 7 = 32 samples, exactly
// two words.
SequenceInstructionsGenerator::WordSplit SequenceInstructionsGenerator::splitIntoMemoryWords(
    std::uint32_t firstSample, std::uint32_t sampleCount) const {
    const std::uint32_t w = samplesPerMemoryWord();
    WordSplit split{firstSample / w, 0, firstSample % w, 0};
    const std::uint32_t total = sampleCount + split.headSkip;
    split.wordCount = total / w;
    split.tailPad = total % w;
    if (split.tailPad != 0) {
        ++split.wordCount;
        split.tailPad = w - split.tailPad;
    }
    return split;
}

// The range starts at sample 0, so headSkip is 0 and only the tail may need padding. Callers
// supply what differs: the wait bits and the opcode with its flags.
std::uint32_t SequenceInstructionsGenerator::encodeIdleEnvelope(std::uint32_t word2Extra, std::uint32_t word3,
                                                                Words& out) const {
    const WordSplit split = splitIntoMemoryWords(0, traits_.minimumWaveformLength);
    out = {split.wordAddress, split.wordCount - 1, skipAndPadBits(split.headSkip, split.tailPad) | word2Extra,
           word3};
    return split.wordCount;
}

std::uint32_t SequenceInstructionsGenerator::encodeScriptStart(Words& out) {
    return encodeIdleEnvelope(kWaitForStartTrigger, opcodeBits(kOpcodeFetch) | kIdleBit, out);
}

std::uint32_t SequenceInstructionsGenerator::encodeScriptEnd(Words& out) {
    return encodeIdleEnvelope(0, opcodeBits(kOpcodeScriptEnd) | kIdleBit | kFinalBit, out);
}

std::uint32_t SequenceInstructionsGenerator::encodeFetch(const FetchInstructionParameters& params,
                                                         Words& out) {
    // Fewer than 8 bits would give zero here and a division by zero below.
    const std::uint32_t bytesPerSample = traits_.sampleBits / 8;
    if (bytesPerSample == 0)
        refuse("sampleBits", traits_.sampleBits);
    // The largest position, 255, fills bits 2-9 of word3.
    if (params.markerPosition > kMaxMarkerPosition)
        refuse("markerPosition", params.markerPosition);

    // The byte address becomes a sample index before the offset is added: with 16-bit samples,
    // address 64 and offset 5 give 32 + 5 = 37.
    const auto firstSample =
        static_cast<std::uint32_t>(params.startOffset + params.waveformAddress / bytesPerSample);
    const WordSplit split = splitIntoMemoryWords(firstSample, params.sampleCount);
    // The checks are all done by now, so a refused fetch leaves out untouched.
    out.word0 = split.wordAddress;
    // Stored as the count minus one, while the caller gets the real count.
    out.word1 = split.wordCount - 1;
    out.word2 = skipAndPadBits(split.headSkip, split.tailPad) | std::uint32_t{params.markerMask} << 8 |
                std::uint32_t{params.clearMask} << 16 | (params.waitTriggerCode & 0xF) << 24;
    out.word3 = opcodeBits(kOpcodeFetch) | (params.idle ? kIdleBit : 0) | (params.final ? kFinalBit : 0) |
                params.markerPosition << 2;
    return split.wordCount;
}

std::uint32_t SequenceInstructionsGenerator::encodeJump(std::uint32_t targetPosition, Words& out) {
    out = {targetPosition, 0, 0, opcodeBits(kOpcodeJump)};
    return 0;
}

// Start and end share this layout and differ only in the opcode.
std::uint32_t SequenceInstructionsGenerator::encodeLoop(std::uint32_t opcode, std::uint32_t bodyPosition,
                                                        const LoopInstructionParameters& params, Words& out) {
    out.word0 = params.loopCount;
    out.word1 = bodyPosition;
    // Trigger codes 1 to 8 are stored as 0 to 7. Code 0 wraps to 7, the same bits as code 8, so
    // the mode bit must tell them apart. Waiting for code 3 with clearMask 4 gives 2 + 0x10 +
    // 0x100 = 0x112.
    out.word2 = ((params.untilTriggerCode - 1) & 0x7) |
                (params.loopMode == kLoopUntilTrigger ? kLoopUntilTriggerBit : 0) |
                (params.loopMode == kLoopCounted ? kLoopCountedBit : 0) |
                std::uint32_t{params.clearMask} << 6;
    out.word3 = opcode << kOpcodeShift;
    return 0;
}

std::uint32_t SequenceInstructionsGenerator::encodeLoopStart(std::uint32_t bodyPosition,
                                                             const LoopInstructionParameters& params,
                                                             Words& out) {
    return encodeLoop(kOpcodeLoopStart, bodyPosition, params, out);
}

// Takes the same bodyPosition as the matching loop start, not the position of the end instruction.
std::uint32_t SequenceInstructionsGenerator::encodeLoopEnd(std::uint32_t bodyPosition,
                                                           const LoopInstructionParameters& params,
                                                           Words& out) {
    return encodeLoop(kOpcodeLoopEnd, bodyPosition, params, out);
}

}  // namespace qxwgen
