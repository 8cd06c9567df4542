/*
 * Composes the script text in layers: a generate line for the waveform, a counted loop around it,
 * then the body that the trigger mode calls for, wrapped under the script name. It keeps no state,
 * so the text depends on the arguments alone.
 */
#include "builders/components/arbwfm/ArbWfmScriptProducer.h"

#include "builders/components/common/ScriptText.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin::arbwfm {
namespace {

// For waveform w, marker name m and positions 0 and 16 the line is "generate w m(0, 16)"; without
// positions it is "generate w" and the marker name goes unused.
std::string generateLine(const std::string& waveformName, const std::vector<std::uint32_t>& markerPositions,
                         const std::string& markerName) {
    std::string line = "generate " + waveformName;
    if (markerPositions.empty())
        return line;
    line += " " + markerName + "(";
    for (std::size_t i = 0; i < markerPositions.size(); ++i)
        line += (i ? ", " : "") + scriptText::decimal(markerPositions[i]);
    return line + ")";
}

}  // namespace

std::string produceScript(const std::string& scriptName, TriggerMode triggerMode,
                          TriggerType startTriggerType, std::int32_t repeatCount,
                          const std::string& waveformName, const std::vector<std::uint32_t>& markerPositions,
                          const std::string& markerName, const std::string& triggerName) {
    // Tested before the mode is chosen, because the last branch below would otherwise play an
    // unknown mode forever.
    if (!scriptText::isKnown(triggerMode)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addComment("Trigger mode unknown");
        });
    }
    const std::string generate = generateLine(waveformName, markerPositions, markerName);
    // The cast turns -1 into 4294967295.
    const auto repeated = scriptText::countedLoop(static_cast<std::uint32_t>(repeatCount), generate);
    std::string body;
    // Stepped mode places the clear and wait after the counted loop, so the first round plays
    // before the script waits. The last branch loops the bare generate line and ignores
    // repeatCount.
    if (triggerMode == TriggerMode::kSingle)
        body = repeated;
    else if (triggerMode == TriggerMode::kStepped && startTriggerType != TriggerType::kNone)
        body = scriptText::endlessLoop(repeated + scriptText::clearAndWait(triggerName));
    else
        body = scriptText::endlessLoop(generate);
    return scriptText::script(scriptName, body);
}

}  // namespace qxVelmarQXFgenPlugin::arbwfm
