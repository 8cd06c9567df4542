#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace qxwgen::nSequenceInstruction {

// One instruction of the board's sequencer, as it lies in the instruction list and in the bytes
// downloaded to the board: word0 first, each word little-endian; instruction i starts at byte 16 * i.
// The opcode is in bits 28-31 of word3.
struct SequenceInstructionWords {
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;
    std::uint32_t word2 = 0;
    std::uint32_t word3 = 0;

    friend bool operator==(const SequenceInstructionWords&, const SequenceInstructionWords&) = default;
};

static_assert(sizeof(SequenceInstructionWords) == 16);
static_assert(offsetof(SequenceInstructionWords, word1) == 4);
static_assert(offsetof(SequenceInstructionWords, word2) == 8);
static_assert(offsetof(SequenceInstructionWords, word3) == 12);
// The list is downloaded byte for byte, so the host order must be the board's.
static_assert(std::endian::native == std::endian::little);

enum Opcode : std::uint32_t {
    kOpcodeFetch = 1,
    kOpcodeLoopStart = 2,
    kOpcodeLoopEnd = 3,
    kOpcodeJump = 4,
    kOpcodeScriptEnd = 5,
};

inline constexpr std::uint32_t kOpcodeShift = 28;

constexpr std::uint32_t opcodeOf(const SequenceInstructionWords& instruction) {
    return instruction.word3 >> kOpcodeShift;
}

}  // namespace qxwgen::nSequenceInstruction
