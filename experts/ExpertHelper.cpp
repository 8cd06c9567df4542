/*
 * Checks that the selected output mode has something to generate, raising an error if not and
 * returning quietly otherwise. The mode picks the check: arbitrary waveforms are tested against
 * the waveform table and scripts against the script table, while function, sequence and
 * frequency-list modes pass untested here.
 */
#include "experts/ExpertHelper.h"

#include <vector>

#include "builders/utilities/ElaborationEntries.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The error constants below are the codes as the translator table spells them.
// clang-format off
void validateWaveformSelection(std::int32_t waveformHandle, WaveformTableInterface& waveforms) {
    // An empty table is tested first, so it gets its own error whatever handle was selected.
    if (waveforms.getWaveformCount() == 0)
        QXERR_THROW(((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 20L), "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 20L)", qxerr::kNoEntries);
    // With no handle selected, the choice is clear only if the table can name a single unnamed
    // waveform. The handle it yields is not used here.
    if (waveformHandle == kNoWaveformHandle) {
        std::uint32_t onlyUnnamed = 0;
        if (!waveforms.getSingleUnnamedWaveformHandle(onlyUnnamed))
            QXERR_THROW(((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 22L), "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 22L)", qxerr::kNoEntries);
        return;
    }
    // The lookup's result is dropped, as only its check of the handle matters. The cast turns a
    // negative handle into a large one: -2 becomes 4294967294.
    waveforms.findWaveformEntryByHandle(static_cast<std::uint32_t>(waveformHandle));
}

void validateScriptSelection(const std::string& scriptName, qxwgen::ScriptTableInterface& scripts) {
    const std::size_t count = scripts.getScriptCount();
    if (count == 0)
        QXERR_THROW(-1074118532, "-1074118532", qxerr::kNoEntries);
    // A given name is accepted without being looked up, and a lone script needs no name. Two
    // scripts and an empty name go on to the error, which lists the names to choose from.
    if (!scriptName.empty() || count == 1)
        return;
    const std::vector<std::string> names = scripts.getScriptNames();
    QXERR_THROW(-1074118531, "-1074118531", [&](qxerr::ElaborationBuilder& elaboration) {
        appendStringListUsage(elaboration, {"kUsageTypeValidChoices", names});
    });
}

[[noreturn]] void throwUnknownOutputMode() {
    QXERR_THROW(((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 3L), "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 3L)", qxerr::kNoEntries);
}
// clang-format on

}  // namespace

void validateGenerationSelection(OutputMode outputMode, const std::string& scriptName,
                                 std::int32_t waveformHandle, WaveformTableInterface& waveforms,
                                 qxwgen::ScriptTableInterface& scripts) {
    switch (outputMode) {
        case OutputMode::kOutputFunc:
        case OutputMode::kOutputSeq:
        case OutputMode::kOutputFreqList:
            return;
        case OutputMode::kOutputArb:
            return validateWaveformSelection(waveformHandle, waveforms);
        case OutputMode::kOutputScript:
            return validateScriptSelection(scriptName, scripts);
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    throwUnknownOutputMode();
}

}  // namespace qxVelmarQXFgenPlugin
