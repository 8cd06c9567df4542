#pragma once

#include <cstdint>

#include "qxwgen/hwControl/HWTraitReceiverInterface.h"
#include "qxwgen/script/SequenceInstructionsGeneratorInterface.h"

namespace qxwgen {

// The encoder of the board's 16-byte sequencer instructions. It keeps the last traits received (all
// zero until then) and reads samplesPerMemoryWord (W), sampleBits and minimumWaveformLength of them.
//
// Inputs the format cannot hold are refused with 0xBFFA82A8 rather than truncated: W of 0 or above 64
// (headSkip and tailPad have six bits), a marker position above 255, and, for fetches, fewer than 8
// bits per sample. Used in the caller's thread under the driver's session lock.
class SequenceInstructionsGenerator : public HWTraitReceiverInterface,
                                      public SequenceInstructionsGeneratorInterface {
public:
    static constexpr std::uint32_t kMaxSamplesPerMemoryWord = 64;
    static constexpr std::uint32_t kMaxMarkerPosition = 255;

    void receiveTraits(const HWTraits& traits) override { traits_ = traits; }

    std::uint32_t encodeScriptStart(Words& out) override;
    std::uint32_t encodeScriptEnd(Words& out) override;
    std::uint32_t encodeFetch(const FetchInstructionParameters& params, Words& out) override;
    std::uint32_t encodeJump(std::uint32_t targetPosition, Words& out) override;
    std::uint32_t encodeLoopStart(std::uint32_t bodyPosition, const LoopInstructionParameters& params,
                                  Words& out) override;
    std::uint32_t encodeLoopEnd(std::uint32_t bodyPosition, const LoopInstructionParameters& params,
                                Words& out) override;

private:
    struct WordSplit {
        std::uint32_t wordAddress;
        std::uint32_t wordCount;
        std::uint32_t headSkip;
        std::uint32_t tailPad;
    };

    std::uint32_t samplesPerMemoryWord() const;
    WordSplit splitIntoMemoryWords(std::uint32_t firstSample, std::uint32_t sampleCount) const;
    std::uint32_t encodeIdleEnvelope(std::uint32_t word2Extra, std::uint32_t word3, Words& out) const;
    static std::uint32_t encodeLoop(std::uint32_t opcode, std::uint32_t bodyPosition,
                                    const LoopInstructionParameters& params, Words& out);

    HWTraits traits_{};
};

}  // namespace qxwgen
