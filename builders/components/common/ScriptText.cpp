/*
 * Builds script text by wrapping a body in opening and closing lines. The wrappers supply the line
 * feeds around the body, so a body should neither start nor end with one. The wait fragment
 * instead starts with a line feed because it is appended to an earlier statement.
 */
#include "builders/components/common/ScriptText.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "builders/utilities/ChoiceEntries.h"

namespace qxVelmarQXFgenPlugin::scriptText {

std::string decimal(std::uint32_t value) {
    // The largest value, 4294967295, has 10 digits, so the conversion cannot run out of room and
    // its error code is not read.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

std::string countedLoop(std::uint32_t count, const std::string& body) {
    return "repeat " + decimal(count) + "\n" + body + "\nend repeat";
}

std::string endlessLoop(const std::string& body) {
    return "repeat forever\n" + body + "\nend repeat";
}

std::string clearAndWait(const std::string& trigger) {
    return "\nclear " + trigger + "\nwait until " + trigger;
}

std::string script(const std::string& name, const std::string& body) {
    return "script " + name + "\n" + body + "\nend script";
}

namespace {

// Both the test and the list of valid modes in the error come from this array.
constexpr std::array kScriptedTriggerModes{TriggerMode::kSingle, TriggerMode::kContinuous,
                                           TriggerMode::kStepped, TriggerMode::kBurst};

}  // namespace

bool isKnown(TriggerMode mode) {
    return std::ranges::find(kScriptedTriggerModes, mode) != kScriptedTriggerModes.end();
}

void checkTriggerMode(const AttributeIdentity& attribute, TriggerMode mode) {
    if (!isKnown(mode))
        throwMissingKey(attribute, mode, {kScriptedTriggerModes.begin(), kScriptedTriggerModes.end()});
}

}  // namespace qxVelmarQXFgenPlugin::scriptText
