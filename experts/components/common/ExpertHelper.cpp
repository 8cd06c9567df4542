#include "experts/components/common/ExpertHelper.h"

#include <vector>

#include "builders/utilities/ElaborationEntries.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

void validateWaveformSelection(std::int32_t waveformHandle, WaveformTableInterface& waveforms) {
    // The waveform chosen is named, as when others are left: it is what is missing.
    if (waveforms.getWaveformCount() == 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNoWaveformsInMemory, [&](qxerr::ElaborationBuilder& b) {
            if (waveformHandle != kNoWaveformHandle)
                b.addUsageInt32("kUsageTypeWaveformHandle", waveformHandle);
        });
    }
    if (waveformHandle == kNoWaveformHandle) {
        std::uint32_t onlyUnnamed = 0;
        if (!waveforms.getSingleUnnamedWaveformHandle(onlyUnnamed))
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWaveformNotSpecified, qxerr::kNoEntries);
        return;
    }
    waveforms.findWaveformEntryByHandle(static_cast<std::uint32_t>(waveformHandle));
}

// Only the scripts the user wrote count (the table names no other): those the driver writes to play a
// waveform or a sequence are neither a choice nor a reason to choose. A named script is looked up by the
// start, whose refusal names it even while the user has written none.
void validateScriptSelection(const std::string& scriptName, qxwgen::ScriptTableInterface& scripts) {
    if (!scriptName.empty())
        return;
    if (scripts.getScriptCount() == 0)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNoScriptsInMemory, qxerr::kNoEntries);
    const std::vector<std::string> names = scripts.getScriptNames();
    if (names.size() == 1)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorScriptNotSpecified,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          appendStringListUsage(elaboration, {"kUsageTypeValidChoices", names});
                      });
}

[[noreturn]] void throwUnknownOutputMode() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidOutputMode, qxerr::kNoEntries);
}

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
    throwUnknownOutputMode();
}

}  // namespace qxVelmarQXFgenPlugin
