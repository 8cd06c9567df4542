/*
 * Translates internal clock, terminal and start trigger values into the integers and texts of the
 * IVI side. Source names go through lookUp over constant tables, which answers with the caller's
 * fallback code for an unlisted name. Trigger types go through kindOf first, so both start trigger
 * functions sort them alike. A value outside an enumeration ends in throwInvalidValue, whereas an
 * unknown source name gets a fallback and does not raise.
 */
#include "attributes/iviFgen/conversion.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/CaseFolding.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Raised with the code's own spelling as its error constant.
// clang-format off
[[noreturn]] void throwInvalidValue(const char* usage, std::int32_t value) {
    // The sum is -2147483648 + 1073348608 + 16 = -1074135024, which is 0xBFFA0010 as a 32-bit
    // pattern. The expression is passed a second time as text, so both spellings have to change
    // together.
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageInt32(usage, value);
    });
}
// clang-format on

constexpr std::array<std::pair<const char*, std::int32_t>, 12> kUpdateClockSources = {{
    {"OnboardClock", 0},
    {"PXI_Star", 131},
    {"PXI_Trig0", 141},
    {"PXI_Trig1", 142},
    {"PXI_Trig2", 143},
    {"PXI_Trig3", 144},
    {"PXI_Trig4", 145},
    {"PXI_Trig5", 146},
    {"PXI_Trig6", 147},
    {"PXI_Trig7", 1010},
    {"DDC_ClkIn", 1203},
    {"ClkIn", 1202},
}};

// The order counts: isPxiTrigger takes the first eight entries as the PXI lines. PXI_Trig7 has
// 1010 and not 148, so a code cannot be computed from the line's digit.
constexpr std::array<std::pair<const char*, std::int32_t>, 14> kTriggerSources = {{
    {"PXI_Trig0", 141},
    {"PXI_Trig1", 142},
    {"PXI_Trig2", 143},
    {"PXI_Trig3", 144},
    {"PXI_Trig4", 145},
    {"PXI_Trig5", 146},
    {"PXI_Trig6", 147},
    {"PXI_Trig7", 1010},
    {"PFI0", 1011},
    {"PFI1", 1012},
    {"PFI2", 1013},
    {"PFI3", 1014},
    {"PFI4", 1015},
    {"PFI5", 1016},
}};

template <std::size_t N>
std::int32_t lookUp(const std::array<std::pair<const char*, std::int32_t>, N>& table, const std::string& name,
                    std::int32_t otherwise) {
    for (const auto& [text, value] : table) {
        if (qxsstutf8::compareIgnoringCase(name, text) == 0)
            return value;
    }
    return otherwise;
}

enum class StartTriggerKind { kImmediate, kTerminal, kSoftware };

// 105 is the software trigger that the enumeration does not name.
StartTriggerKind kindOf(TriggerType type) {
    // Switching on the integer lets 105 be a case although it has no enumerator.
    switch (static_cast<std::int32_t>(type)) {
        case 101:
            return StartTriggerKind::kImmediate;
        case 102:
        case 103:
            return StartTriggerKind::kTerminal;
        case 104:
        case 105:
            return StartTriggerKind::kSoftware;
    }
    throwInvalidValue("kUsageTypeInvalidValue", static_cast<std::int32_t>(type));
}

// The PXI trigger lines lead the table, PXI_Trig0 to PXI_Trig7.
constexpr std::size_t kPxiTriggerCount = 8;

bool isPxiTrigger(const std::string& source) {
    return std::any_of(
        kTriggerSources.begin(), kTriggerSources.begin() + kPxiTriggerCount,
        [&](const auto& entry) { return qxsstutf8::compareIgnoringCase(source, entry.first) == 0; });
}

}  // namespace

std::int32_t sampleClockSourceToUpdateClockSource(const std::string& name) {
    // The fallback 1 is no entry's code, so an unlisted name stays distinguishable from the listed
    // sources.
    return lookUp(kUpdateClockSources, name, 1);
}

std::int32_t terminalConfigurationToIvi(TerminalConfiguration configuration) {
    switch (configuration) {
        case TerminalConfiguration::kSingleEnded:
            return 0;
        case TerminalConfiguration::kDifferential:
            return 1;
    }
    throwInvalidValue("kUsageTypeRequestedValue", static_cast<std::int32_t>(configuration));
}

std::int32_t startTriggerToIviTriggerSource(TriggerType type, const std::string& source) {
    switch (kindOf(type)) {
        case StartTriggerKind::kImmediate:
            return 0;
        case StartTriggerKind::kSoftware:
            return 2;
        case StartTriggerKind::kTerminal:
            break;
    }
    // Only terminal triggers get here; "pfi3" gives 1014, and 1018 is again a code that no entry
    // has.
    return lookUp(kTriggerSources, source, 1018);
}

std::string startTriggerToIviStartTriggerSource(TriggerType type, const std::string& source) {
    switch (kindOf(type)) {
        case StartTriggerKind::kImmediate:
            return "Immediate";
        case StartTriggerKind::kSoftware:
            return "Software";
        case StartTriggerKind::kTerminal:
            break;
    }
    // A match means the text is "PXI_Trig" and a digit in some case, so index 8 exists and holds
    // the digit: "pxi_trig5" gives "PXI_TRIG5".
    if (isPxiTrigger(source))
        return std::string("PXI_TRIG") + source[8];
    // The PFI number is not kept: "PFI3" becomes plain "External".
    return source.empty() ? std::string() : std::string("External");
}

std::string passThroughString(const std::string& text) {
    return text;
}

}  // namespace qxVelmarQXFgenPlugin
