// Fuzz target of the script compiler: every input is a script text, compiled and translated into
// sequencer instructions. Built with libFuzzer by scripts/fuzz.sh; the seed corpus is replayed as an
// ordinary test.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/qxWfmScriptCompiler/fuzz/ScriptCompilerFuzzTarget.h"

// Each text is compiled twice: on the loosest geometry, and on one whose quantum and minimum lengths
// bring the alignment and marker-spacing rules into play.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qxtest::compileAndTranslate(text);
    qxtest::compileAndTranslate(text, 16, 8);
    return 0;
}
