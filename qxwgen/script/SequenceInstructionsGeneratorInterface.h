#pragma once

#include <cstdint>

#include "qxwgen/script/InstructionParameters.h"
#include "qxwgen/script/SequenceInstructionWords.h"

namespace qxwgen {

// Encodes one sequencer instruction per call, filling the whole record. Fetch-layout instructions
// (fetch, script start, script end) answer their count of memory words; loops and jumps answer 0.
// Positions are zero-based indexes into the script's instruction list.
class SequenceInstructionsGeneratorInterface {
public:
    using Words = nSequenceInstruction::SequenceInstructionWords;

    virtual ~SequenceInstructionsGeneratorInterface() = default;
    // Idles minimumWaveformLength samples until trigger code 1 arrives.
    virtual std::uint32_t encodeScriptStart(Words& out) = 0;
    virtual std::uint32_t encodeScriptEnd(Words& out) = 0;
    virtual std::uint32_t encodeFetch(const FetchInstructionParameters& params, Words& out) = 0;
    virtual std::uint32_t encodeJump(std::uint32_t targetPosition, Words& out) = 0;
    // bodyPosition is the position of the loop start instruction plus 1.
    virtual std::uint32_t encodeLoopStart(std::uint32_t bodyPosition, const LoopInstructionParameters& params,
                                          Words& out) = 0;
    virtual std::uint32_t encodeLoopEnd(std::uint32_t bodyPosition, const LoopInstructionParameters& params,
                                        Words& out) = 0;
};

}  // namespace qxwgen
