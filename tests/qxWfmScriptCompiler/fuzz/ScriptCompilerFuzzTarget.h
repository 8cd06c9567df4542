#pragma once

#include <cstdint>
#include <string_view>

namespace qxtest {

// Compiles a script text on a fresh processor over a simulated board's geometry (instructions of at
// least `minimumInstructionLength` samples, which is also the shortest wait, on the alignment quantum),
// where every waveform the text names exists with 256 samples, and translates every script. Answers
// true when all of it was accepted, false when it was refused with a qxerr::Exception. Any other outcome
// (another exception, a broken invariant of the compiled scripts or of their instructions) aborts.
bool compileAndTranslate(std::string_view text, std::uint8_t minimumInstructionLength = 4,
                         std::uint32_t alignmentQuantum = 1);

}  // namespace qxtest
