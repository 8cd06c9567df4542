/*
 * Builds the script text from the inside out: a generate line for each step, the loop or trigger
 * instructions around that line, then the loop around the whole sequence and the named script
 * around everything. The functions work on their arguments alone and share no state.
 */
#include "builders/components/arbseq/ArbSeqScriptProducer.h"

#include "builders/components/common/ScriptText.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin::arbseq {
namespace {

constexpr std::int32_t kNoMarker = -1;

// Refers to the waveform name without copying it, so a Step must not outlive the vector that holds
// the name.
struct Step {
    const std::string& waveformName;
    std::uint32_t loopCount;
    std::int32_t sampleCount;
    std::int32_t markerLocation;
};

// For waveform w, 100 samples, and marker m at 20, the line is "generate w subset(0, 100) m(20)";
// with 0 samples and location -1 it is just "generate w".
std::string generateLine(const Step& step, const std::string& markerName) {
    std::string line = "generate " + step.waveformName;
    if (step.sampleCount != 0)
        line += " subset(0, " + scriptText::decimal(static_cast<std::uint32_t>(step.sampleCount)) + ")";
    if (step.markerLocation != kNoMarker)
        line += " " + markerName + "(" +
                scriptText::decimal(static_cast<std::uint32_t>(step.markerLocation)) + ")";
    return line;
}

// The step played `loopCount` times in a row, again and again until the trigger arrives.
std::string untilTrigger(const std::string& generate, std::uint32_t loopCount, const std::string& trigger) {
    std::string plays;
    for (std::uint32_t i = 0; i < loopCount; ++i)
        plays += (i ? "\n" : "") + generate;
    // The clear comes first so that a trigger which arrived earlier does not end the repeat at
    // once. A loop count of 2 puts two generate lines inside the repeat.
    return "clear " + trigger + "\nrepeat until " + trigger + "\n" + plays + "\nend repeat";
}

std::string stepText(const Step& step, TriggerMode triggerMode, TriggerType startTriggerType,
                     const std::string& markerName, const std::string& triggerName) {
    const std::string generate = generateLine(step, markerName);
    const bool triggered = startTriggerType != TriggerType::kNone;
    // Without a start trigger, burst and stepped modes both fall through to the plain counted
    // loop, as there is nothing to wait for.
    if (triggerMode == TriggerMode::kBurst && triggered)
        return untilTrigger(generate, step.loopCount, triggerName);
    std::string text = scriptText::countedLoop(step.loopCount, generate);
    if (triggerMode == TriggerMode::kStepped && triggered)
        text += scriptText::clearAndWait(triggerName);
    return text;
}

}  // namespace

std::string produceScript(const std::string& scriptName, TriggerMode triggerMode,
                          TriggerType startTriggerType, const std::vector<std::string>& waveformNames,
                          const std::vector<std::uint32_t>& loopCounts,
                          const std::vector<std::int32_t>& sampleCounts,
                          const std::vector<std::int32_t>& markerLocations, const std::string& markerName,
                          const std::string& triggerName) {
    if (waveformNames.empty())
        return "";
    if (!scriptText::isKnown(triggerMode)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addComment("Trigger mode unknown");
        });
    }
    std::string body;
    for (std::size_t i = 0; i < waveformNames.size(); ++i) {
        // at() raises std::out_of_range when a per-step vector is shorter than the list of names;
        // surplus entries are ignored.
        const Step step{waveformNames[i], loopCounts.at(i), sampleCounts.at(i), markerLocations.at(i)};
        body += "\n" + stepText(step, triggerMode, startTriggerType, markerName, triggerName);
    }
    // Only single mode leaves the body unwrapped, so its steps run through once.
    if (triggerMode != TriggerMode::kSingle)
        body = scriptText::endlessLoop(body);
    return scriptText::script(scriptName, body);
}

}  // namespace qxVelmarQXFgenPlugin::arbseq
