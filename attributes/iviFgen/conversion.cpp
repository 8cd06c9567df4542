#include "attributes/iviFgen/conversion.h"

#include <array>
#include <optional>
#include <utility>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/CaseFolding.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Raised with the code's own spelling as its error constant.
// clang-format off
[[noreturn]] void throwInvalidValue(const char* usage, std::int32_t value) {
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageInt32(usage, value);
    });
}
// clang-format on

template <std::size_t N>
using CodeTable = std::array<std::pair<const char*, std::int32_t>, N>;

constexpr CodeTable<8> kPxiTriggers = {{
    {"PXI_Trig0", 141},
    {"PXI_Trig1", 142},
    {"PXI_Trig2", 143},
    {"PXI_Trig3", 144},
    {"PXI_Trig4", 145},
    {"PXI_Trig5", 146},
    {"PXI_Trig6", 147},
    {"PXI_Trig7", 1010},
}};

// The sample clock sources besides the PXI trigger lines.
constexpr CodeTable<4> kClockSources = {{
    {"OnboardClock", 0},
    {"PXI_Star", 131},
    {"DDC_ClkIn", 1203},
    {"ClkIn", 1202},
}};

constexpr CodeTable<6> kPfiLines = {{
    {"PFI0", 1011},
    {"PFI1", 1012},
    {"PFI2", 1013},
    {"PFI3", 1014},
    {"PFI4", 1015},
    {"PFI5", 1016},
}};

template <std::size_t N>
std::optional<std::int32_t> lookUp(const CodeTable<N>& table, const std::string& name) {
    for (const auto& [text, value] : table) {
        if (qxsstutf8::compareIgnoringCase(name, text) == 0)
            return value;
    }
    return std::nullopt;
}

enum class StartTriggerKind { kImmediate, kTerminal, kSoftware };

// 105 is the software trigger that the enumeration does not name.
StartTriggerKind kindOf(TriggerType type) {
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

}  // namespace

std::int32_t sampleClockSourceToUpdateClockSource(const std::string& name) {
    return lookUp(kClockSources, name).value_or(lookUp(kPxiTriggers, name).value_or(1));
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
    return lookUp(kPxiTriggers, source).value_or(lookUp(kPfiLines, source).value_or(1018));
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
    if (lookUp(kPxiTriggers, source))
        return std::string("PXI_TRIG") + source[8];
    return source.empty() ? std::string() : std::string("External");
}

std::string passThroughString(const std::string& text) {
    return text;
}

}  // namespace qxVelmarQXFgenPlugin
