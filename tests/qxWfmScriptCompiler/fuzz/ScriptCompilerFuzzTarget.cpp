/*
 * Compiles an arbitrary text, gives a waveform to each name it uses, translates the scripts and
 * aborts if a result breaks the rules that later stages rely on. A refusal by exception is an
 * ordinary outcome; only a malformed result counts as a failure. Checks run on the compiled
 * segments before translation and on the instruction list after it. The fixture is built anew for
 * each call, so inputs do not affect one another.
 */
#include "tests/qxWfmScriptCompiler/fuzz/ScriptCompilerFuzzTarget.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "tests/qxWfmScriptCompiler/script/ScriptProcessorFixture.h"
#include "tests/support/RaisedException.h"

namespace qxtest {
namespace {

using qxwgen::nSequenceInstruction::opcodeOf;
using qxwgen::nSequenceInstruction::SequenceInstructionWords;

// The same length serves each name, whatever subset or marker positions the script asks for.
constexpr std::uint32_t kWaveformLength = 256;

// Aborts instead of using assert, so the checks stay active in builds that define NDEBUG.
void require(bool holds) {
    if (!holds)
        std::abort();
}

// A counted loop (mode 0) runs at least once, and a trigger code is present exactly when the mode
// is 2. An item without a waveform name must be a wait, and only waits may carry a trigger.
void checkCompiled(const qxwgen::CompiledScript& script) {
    require(!script.segments.empty());
    for (const qxwgen::CompiledSegment& segment : script.segments) {
        require(!segment.items.empty());
        require(segment.loopMode >= 0 && segment.loopMode <= 2);
        require(segment.loopMode != 0 || segment.loopCount >= 1);
        require((segment.loopMode == 2) == (segment.untilTriggerCode != 0) && segment.untilTriggerCode <= 8);
        for (const qxwgen::CompiledFetch& item : segment.items) {
            require(item.isWait == item.waveformName.empty());
            require(item.triggerCode <= 8 && (item.triggerCode == 0 || item.isWait));
            for (std::size_t i = 0; i < item.markers.size(); ++i) {
                require(item.markers[i].markerMask != 0 && item.markers[i].position >= 0);
                // Strictly rising positions also rule out two entries for the same sample.
                require(i == 0 || item.markers[i - 1].position < item.markers[i].position);
            }
        }
    }
}

// Loops open and close in pairs around their bodies; the script starts idle and ends or jumps back.
void checkInstructions(const qxwgen::CompiledScript& script, const qxwgen::ScriptEntry& entry) {
    const std::vector<SequenceInstructionWords>& list = entry.instructions;
    // The first and last instruction, plus at least an opening, one body instruction and a closing
    // per segment: one segment needs five.
    require(list.size() >= 2 + 3 * script.segments.size());
    require(list.front().word3 == 0x10000001);
    require(list.back().word3 == (script.loopsForever ? 0x40000000u : 0x50000003u));
    std::size_t position = 1;
    for (const qxwgen::CompiledSegment& segment : script.segments) {
        const SequenceInstructionWords& start = list.at(position);
        // The second word holds the index of the first body instruction, so a loop opened at index
        // 1 carries 2.
        require(opcodeOf(start) == 2 && start.word1 == position + 1);
        std::size_t end = position + 1;
        while (end < list.size() && opcodeOf(list[end]) == 1)
            ++end;
        // An item may need several instructions but never fewer than one.
        require(end - position - 1 >= segment.items.size());
        const SequenceInstructionWords& close = list.at(end);
        require(opcodeOf(close) == 3 && close.word0 == start.word0 && close.word1 == start.word1 &&
                close.word2 == start.word2);
        position = end + 1;
    }
    // Nothing may stand between the last loop and the closing instruction.
    require(position == list.size() - 1);
    const bool ends = !entry.hasIndefiniteLoop && !entry.repeatsForever;
    // A finite total is capped at 0xFFFFFFFF, the same value that marks a script without an end.
    require(entry.finiteLength ==
            (ends ? std::min<std::uint64_t>(entry.totalWords, 0xFFFFFFFF) : 0xFFFFFFFF));
}

// A name used again is skipped and leaves the address alone, so new waveforms are placed at 0,
// 512, 1024 and so on.
void addNamedWaveforms(ScriptProcessorFixture& fixture, const std::vector<qxwgen::CompiledScript>& scripts) {
    std::uint64_t address = 0;
    for (const qxwgen::CompiledScript& script : scripts) {
        for (const qxwgen::CompiledSegment& segment : script.segments) {
            for (const qxwgen::CompiledFetch& item : segment.items) {
                if (item.isWait || fixture.waveforms.containsWaveform(item.waveformName))
                    continue;
                fixture.addWaveform(item.waveformName, kWaveformLength, address);
                address += kWaveformLength * 2;
            }
        }
    }
}

}  // namespace

// Returns true only if the text compiles and each of its scripts translates.
bool compileAndTranslate(std::string_view text, std::uint8_t minimumInstructionLength,
                         std::uint32_t alignmentQuantum) {
    ScriptProcessorFixture fixture(minimumInstructionLength, alignmentQuantum);
    std::vector<qxwgen::CompiledScript> scripts;
    if (qxtest::raisedBy([&] { fixture.processor.compile(std::string(text), scripts); }).raised) {
        // A failed compile must not leave part of its scripts in the output.
        require(scripts.empty());
        return false;
    }
    require(!scripts.empty());
    addNamedWaveforms(fixture, scripts);
    bool accepted = true;
    for (qxwgen::CompiledScript& script : scripts) {
        checkCompiled(script);
        qxwgen::ScriptEntry entry;
        if (qxtest::raisedBy([&] { fixture.processor.translate(script, fixture.waveforms, entry); }).raised) {
            // Remembers the refusal but goes on, so the remaining scripts are still checked.
            accepted = false;
            continue;
        }
        checkInstructions(script, entry);
    }
    return accepted;
}

}  // namespace qxtest
