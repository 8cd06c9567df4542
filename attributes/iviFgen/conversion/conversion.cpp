/*
 * Converts between the IVI integers or texts and the internal names, terminal configurations and
 * start triggers, in both directions. Constant tables pair each name with its code: nameOf
 * searches them by code for the conversions to internal values, lookUp by name for the ones back.
 * The two directions treat unknown input differently: towards the internal side an unknown code or
 * text raises, while back towards IVI an unknown source name gets a fallback code and only a bad
 * enumeration value raises. The PXI trigger table is shared by clock sources, trigger sources and
 * start trigger texts.
 */
#include "attributes/iviFgen/conversion/conversion.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/PublicTerminalNames.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

namespace name = terminalName;

[[noreturn]] void throwInvalidValue(const char* usage, std::int32_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageInt32(usage, value);
    });
}

[[noreturn]] void throwUnknownSource(const char* usage, std::int32_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageInt32(usage, value);
    });
}

// Overload for text input, so the error carries the refused text itself instead of a number.
[[noreturn]] void throwUnknownSource(const char* usage, const std::string& text) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageString(usage, text);
    });
}

// A value of an enumerated attribute that no board takes: named with the attribute and by its value's name.
[[noreturn]] void throwUnsupportedValueOf(std::uint32_t attribute, std::int32_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt32("kUsageTypeAttributeIdentifier", attribute)
            .addUsageEnum("kUsageTypeInvalidValue", value, static_cast<std::int32_t>(attribute));
    });
}

// Entries hold plain pointers to the names and own nothing; nameOf hands those pointers out, and
// the public functions build strings from them.
template <std::size_t N>
using CodeTable = std::array<std::pair<const char*, std::int32_t>, N>;

// Entry n has to be line n, because pxiLineOfStartTriggerText uses the digit as index. The codes
// alone would not give the line: 147 is followed by 1010.
constexpr CodeTable<8> kPxiTriggers = {{
    {name::kPxiTrig0, 141},
    {name::kPxiTrig1, 142},
    {name::kPxiTrig2, 143},
    {name::kPxiTrig3, 144},
    {name::kPxiTrig4, 145},
    {name::kPxiTrig5, 146},
    {name::kPxiTrig6, 147},
    {name::kPxiTrig7, 1010},
}};

// The sample clock sources besides the PXI trigger lines.
constexpr CodeTable<4> kClockSources = {{
    {name::kOnboardClock, 0},
    {name::kPxiStar, 131},
    {name::kDdcClkIn, 1203},
    {name::kClkIn, 1202},
}};

// 1011 to 1016 for the six lines; nameOf and lookUp search these only after the PXI lines, and no
// code or name stands in both tables.
constexpr CodeTable<6> kPfiLines = {{
    {name::kPfi0, 1011},
    {name::kPfi1, 1012},
    {name::kPfi2, 1013},
    {name::kPfi3, 1014},
    {name::kPfi4, 1015},
    {name::kPfi5, 1016},
}};

// The IVI reference clock values; several values may name one source.
constexpr CodeTable<17> kIviReferenceClocks = {{
    {name::kNone, 0},
    {name::kPxiClk, 1},
    {name::kPxiClk, 1201},
    {name::kSynb7, 101},
    {name::kSynb7, 1010},
    {name::kTtl7, 118},
    {name::kSynb0, 141},
    {name::kSynb1, 142},
    {name::kSynb2, 143},
    {name::kSynb3, 144},
    {name::kSynb4, 145},
    {name::kSynb5, 146},
    {name::kSynb6, 147},
    {name::kOnboardRefClk, 1019},
    {name::kRefIn, 1200},
    {name::kClkIn, 1202},
    {name::kRefDdcClkIn, 1203},
}};

// Returns the name of the first entry with this code, or null when there is none, which callers
// have to test before building a string. A name may repeat in a table without harm here, as 1 and
// 1201 both lead to kPxiClk.
template <std::size_t N>
const char* nameOf(const CodeTable<N>& table, std::int32_t value) {
    for (const auto& [text, code] : table) {
        if (code == value)
            return text;
    }
    return nullptr;
}

// Reports a missing name as an empty optional, so that a caller can go on to a second table before
// it settles on a fallback code.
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
    // The integer is switched on because 105 has no enumerator; a type outside 101 to 105 leaves
    // the switch and raises below.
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

// The start trigger source texts of the IVI class that name a PXI trigger line: the prefix, then one digit
// up to `highestLine`. Compared exactly.
struct PxiLineSpelling {
    std::string_view prefix;
    char highestLine;
};

// No prefix here begins another one, so at most one spelling can match a text. SYNB stops at 6, so
// "SYNB7" is not accepted as a start trigger text.
constexpr std::array<PxiLineSpelling, 3> kPxiLineSpellings = {{
    {"PXI_TRIG", '7'},
    {"TTL", '7'},
    {"SYNB", '6'},
}};

std::optional<std::string> pxiLineOfStartTriggerText(std::string_view text) {
    for (const auto& [prefix, highestLine] : kPxiLineSpellings) {
        // The length test comes first, so back() is only read from a text that has a character. It
        // also rejects extra digits: "TTL12" has five characters where four are needed. "TTL3"
        // passes and gives entry 3, kPxiTrig3.
        if (text.size() == prefix.size() + 1 && text.starts_with(prefix) && text.back() >= '0' &&
            text.back() <= highestLine)
            return kPxiTriggers[static_cast<std::size_t>(text.back() - '0')].first;
    }
    return std::nullopt;
}

}  // namespace

std::string updateClockSourceToSampleClockSource(std::int32_t value) {
    // 1 is a second code for the clock input beside the table's 1202. It stays out of the table,
    // so converting 1 to a name and back gives 1202.
    if (value == 1)
        return name::kClkIn;
    const char* name = nameOf(kClockSources, value);
    if (!name)
        name = nameOf(kPxiTriggers, value);
    // Both tables have been tried by now; a null pointer must not reach the string built by the
    // return.
    if (!name)
        throwUnknownSource("kUsageTypeSampClkSrc", value);
    return name;
}

std::string iviRefClockSourceToName(std::int32_t value) {
    // Codes such as 141 and 1010 mean SYNB names in this table but PXI trigger lines in
    // kPxiTriggers, so the tables cannot be exchanged.
    const char* name = nameOf(kIviReferenceClocks, value);
    if (!name)
        throwInvalidValue("kUsageTypeRequestedValue", value);
    return name;
}

TerminalConfiguration iviToTerminalConfiguration(std::int32_t value) {
    switch (value) {
        case 0:
            return TerminalConfiguration::kSingleEnded;
        case 1:
            return TerminalConfiguration::kDifferential;
    }
    throwInvalidValue("kUsageTypeRequestedValue", value);
}

StartTrigger iviTriggerSourceToStartTrigger(std::int32_t value) {
    // 0, 1 and 2 stand in neither table and are settled first. 1 gives the same trigger as 1011,
    // an edge on PFI0.
    switch (value) {
        case 0:
            return {TriggerType::kNone, ""};
        case 1:
            return {TriggerType::kDigitalEdge, name::kPfi0};
        case 2:
            return {TriggerType::kSoftwareEdge, ""};
    }
    const char* source = nameOf(kPxiTriggers, value);
    if (!source)
        source = nameOf(kPfiLines, value);
    // For example 148 or 1018 arrives here, so the fallback code that
    // startTriggerToIviTriggerSource can give is not accepted in this direction.
    if (!source)
        throwUnsupportedValueOf(attributeId::kTriggerSource, value);
    return {TriggerType::kDigitalEdge, source};
}

StartTrigger normalizeStartTriggerSource(const std::string& text) {
    // The PXI spellings go first; the words tested below match none of them, so the order does not
    // change a result.
    if (std::optional<std::string> line = pxiLineOfStartTriggerText(text))
        return {TriggerType::kDigitalEdge, std::move(*line)};
    if (text == "External")
        return {TriggerType::kDigitalEdge, name::kPfi0};
    if (text == "Software")
        return {TriggerType::kSoftwareEdge, ""};
    // Three texts share one meaning: no trigger, thus an immediate start.
    if (text.empty() || text == "Immediate" || text == "Internal")
        return {TriggerType::kNone, ""};
    throwUnknownSource("kUsageTypeInvalidValue", text);
}

std::int32_t sampleClockSourceToUpdateClockSource(const std::string& name) {
    // An unlisted name gives 1, which updateClockSourceToSampleClockSource reads as the clock
    // input.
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
    // PXI lines, then PFI lines, then 1018: "PXI_Trig7" gives 1010, "PFI2" gives 1013.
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
    // A match guarantees eight letters of prefix and a digit at index 8, whatever the case:
    // "PXI_Trig4" gives "PXI_TRIG4".
    if (lookUp(kPxiTriggers, source))
        return std::string("PXI_TRIG") + source[8];
    return source.empty() ? std::string() : std::string("External");
}

std::string passThroughString(const std::string& text) {
    return text;
}

}  // namespace qxVelmarQXFgenPlugin
