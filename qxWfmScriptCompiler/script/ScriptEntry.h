#pragma once

#include <cstdint>
#include <vector>

#include "qxWfmScriptCompiler/script/CompiledScript.h"
#include "qxwgen/script/SequenceInstructionWords.h"

namespace qxwgen {

// What wrote a script: the user, or the driver to play a waveform or a sequence. The two keep their names
// apart, so that a script of the user's is the user's whatever its name.
enum class ScriptOrigin { kUser, kDriver };

// One stored script: its sequencer instructions and what they amount to.
struct ScriptEntry {
    // Memory words fetched in one pass: script start, every fetch (times the loop count of a counted
    // segment) and script end.
    std::uint64_t totalWords = 0;
    bool hasIndefiniteLoop = false;  // some segment loops forever or until a trigger
    bool repeatsForever = false;     // the whole script repeats forever
    std::uint32_t finiteLength = 0;  // 0xFFFFFFFF unless the script ends; else totalWords, limited
    std::vector<nSequenceInstruction::SequenceInstructionWords> instructions;
    CompiledScript script;
    bool downloaded = false;  // the instructions are in the board's instruction memory
    ScriptOrigin origin = ScriptOrigin::kUser;
};

}  // namespace qxwgen
