/*
 * Decides whether a text names a terminal that a given attribute takes, and refuses it with the
 * list of valid names if not. A constant table ties each attribute identifier to a form of text
 * and to groups of names cut out of the public name table. A check looks up the row, then matches
 * the trimmed, unqualified text against those groups without regard to case. The reference clock
 * path starts from an integer instead: it converts the value to a name first, then applies the
 * same match to the attribute the conversion targets.
 */
#include "attributes/table/TerminalNameCheck.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "attributes/iviFgen/conversion/SetConversionCheck.h"
#include "attributes/iviFgen/conversion/conversion.h"
#include "attributes/table/AttributeEnumerationCheck.h"
#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/PublicTerminalNames.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {
namespace {

namespace name = terminalName;
using Names = std::span<const std::string_view>;

// A text that is not in the table yields the table's size, so callers must pass a listed name.
constexpr std::size_t indexOf(std::string_view text) {
    return static_cast<std::size_t>(std::find(std::begin(name::kAll), std::end(name::kAll), text) -
                                    std::begin(name::kAll));
}

// One group of the public table: its names from `first` to `last`.
constexpr Names group(std::string_view first, std::string_view last) {
    // Both ends are included, hence the + 1: indexes 3 and 5 give three names. `first` must not
    // come after `last` in kAll, and a name inserted between them there joins the group.
    return Names(name::kAll).subspan(indexOf(first), indexOf(last) - indexOf(first) + 1);
}

constexpr Names kNoTerminal = group(name::kNoTerminal, name::kNoTerminal);
constexpr std::string_view kOnboardClock[] = {name::kOnboardClock};
constexpr Names kSampleClockSources = group(name::kOnboardClock, name::kPxiStar);
constexpr Names kPxiTriggerLines = group(name::kPxiTrig0, name::kPxiTrig7);
constexpr Names kPfiLines = group(name::kPfi0, name::kAux0Pfi7);
constexpr Names kReferenceClockSources = group(name::kNone, name::kZedoClk100);

// The groups of names an attribute takes, in the order a refusal lists them.
using Groups = std::array<Names, 3>;
constexpr Groups kRoutedTerminal = {kNoTerminal, kPxiTriggerLines, kPfiLines};
constexpr Groups kTimebaseSource = {kNoTerminal, kSampleClockSources, kPxiTriggerLines};
// Groups left out of the braces are empty spans, which match nothing and add nothing to a
// refusal's list.
constexpr Groups kReferenceClockSource = {kReferenceClockSources};
constexpr Groups kNoTerminalOnly = {kNoTerminal};
constexpr Groups kOnboardClockOnly = {kOnboardClock};

// How a value is read: as a single name, as a comma-separated list, or by
// normalizeStartTriggerSource, which needs no groups.
enum class Form { kOneName, kNameList, kIviStartTriggerText };

struct TerminalAttribute {
    std::uint32_t id;
    Form form;
    Groups names;
};

using enum Form;
// An attribute without a row here is not checked at all: checkTerminalName returns at once for it.
// Identifiers must stay unique, since the lookup stops at the first match.
constexpr TerminalAttribute kTerminalAttributes[] = {
    {attributeId::kDigitalEdgeStartTriggerSource, kOneName, kRoutedTerminal},
    {attributeId::kDigitalEdgeScriptTriggerSource, kOneName, kRoutedTerminal},
    {attributeId::kExportedStartTriggerOutputTerminal, kNameList, kRoutedTerminal},
    {attributeId::kExportedScriptTriggerOutputTerminal, kNameList, kRoutedTerminal},
    {attributeId::kReadyForStartEventOutputTerminal, kNameList, kRoutedTerminal},
    {attributeId::kStartedEventOutputTerminal, kNameList, kRoutedTerminal},
    {attributeId::kDoneEventOutputTerminal, kNameList, kRoutedTerminal},
    {attributeId::kMarkerEventOutputTerminal, kNameList, kRoutedTerminal},
    {attributeId::kIviSparsemarkerDestination, kNameList, kRoutedTerminal},
    {attributeId::kExportedSampleClockTimebaseOutputTerminal, kNameList, kRoutedTerminal},
    {attributeId::kSampleClockTimebaseSource, kOneName, kTimebaseSource},
    {attributeId::kReferenceClockSource, kOneName, kReferenceClockSource},
    {attributeId::kIviStartTriggerSource, kIviStartTriggerText, {}},
    // Bound to their defaults.
    {attributeId::kSampleClockSource, kOneName, kOnboardClockOnly},
    {attributeId::kExportedSampleClockOutputTerminal, kNameList, kNoTerminalOnly},
    {attributeId::kExportedReferenceClockOutputTerminal, kNameList, kNoTerminalOnly},
    {attributeId::kExportedOnboardReferenceClockOutputTerminal, kNameList, kNoTerminalOnly},
    {attributeId::kDataMarkerEventOutputTerminal, kNameList, kNoTerminalOnly},
    {attributeId::kSyncOutOutputTerminal, kNameList, kNoTerminalOnly},
    {attributeId::kDigitalLevelScriptTriggerSource, kOneName, kNoTerminalOnly},
};

const TerminalAttribute* findTerminalAttribute(std::uint32_t id) {
    for (const TerminalAttribute& attribute : kTerminalAttributes) {
        if (attribute.id == id)
            return &attribute;
    }
    return nullptr;
}

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The name without the device of a qualified name ("/<device>/<name>"), as the routing reads it.
std::string_view unqualified(std::string_view text) {
    // The shortest qualified name has four characters, as in "/a/b". For "/Dev1/X" the second
    // slash is at index 5, so "X" remains; a text with no second slash is returned whole.
    if (text.size() > 3 && text.front() == '/') {
        const std::size_t deviceEnd = text.find('/', 1);
        if (deviceEnd != std::string_view::npos)
            return text.substr(deviceEnd + 1);
    }
    return text;
}

// White space is trimmed before the device is cut off, because the qualified form is recognised by
// a slash in the very first position.
bool takes(const Groups& groups, std::string_view text) {
    const std::string_view wanted = unqualified(trimmed(text));
    return std::any_of(groups.begin(), groups.end(), [&](Names names) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view listed) {
            return qxsstutf8::compareIgnoringCase(listed, wanted) == 0;
        });
    });
}

// Every non-empty item of a comma-separated list is taken; an empty list or item is no terminal.
bool takesEveryItem(const Groups& groups, std::string_view list) {
    // The bound is inclusive so that an empty list and the empty item after a trailing comma are
    // visited too. For "a,,b" the items start at 0, 2 and 3; the last search finds no comma, is
    // clamped to the size 4, and `at` becomes 5, which ends the loop.
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string_view item = trimmed(list.substr(at, comma - at));
        if (!item.empty() && !takes(groups, item))
            return false;
        at = comma + 1;
    }
    // Reached when no item was refused; the list as a whole then still needs groups that include
    // the empty name, even if it held only real names.
    return takes(groups, "");
}

bool takesValue(const TerminalAttribute& attribute, const std::string& value) {
    switch (attribute.form) {
        case kOneName:
            return takes(attribute.names, value);
        case kNameList:
            return takesEveryItem(attribute.names, value);
        // The normalised text is dropped: the call is made only for the exception it may throw,
        // which passes straight through to the caller of checkTerminalName.
        case kIviStartTriggerText:
            normalizeStartTriggerSource(value);
            return true;
    }
    return false;
}

// Keeps the order of the groups and of the names within them, which becomes the order of the valid
// values in a refusal.
std::vector<std::string_view> namesOf(const Groups& groups) {
    std::vector<std::string_view> names;
    for (Names group : groups)
        names.insert(names.end(), group.begin(), group.end());
    return names;
}

// The valid names as a refusal shows them: no terminal as "".
std::vector<std::string> shownNames(const std::vector<std::string_view>& names) {
    std::vector<std::string> shown;
    for (std::string_view listed : names)
        shown.emplace_back(listed.empty() ? std::string_view("\"\"") : listed);
    return shown;
}

// Whether the Set of `id` writes for `value` a name its target attribute takes; a value that converts to
// no name writes none.
bool convertsToTakenName(std::uint32_t id, std::int32_t value) {
    // A conversion that throws counts as "not taken" here, so that one bad candidate does not
    // break off the search for valid values in refClockSourceName.
    try {
        const std::optional<ConvertedValue> converted = convertedBySet(id, value);
        const TerminalAttribute* target = converted ? findTerminalAttribute(converted->target) : nullptr;
        return target != nullptr && takesValue(*target, converted->name);
    } catch (const qxerr::Exception&) {
        return false;
    }
}

}  // namespace

// Gives an empty vector for an attribute without a row and also for one whose row has no groups,
// so an empty result does not mean that every text is accepted.
std::vector<std::string_view> terminalNamesOf(std::uint32_t id) {
    const TerminalAttribute* attribute = findTerminalAttribute(id);
    return attribute ? namesOf(attribute->names) : std::vector<std::string_view>{};
}

// The refusal quotes the value as passed, before any trimming or removal of the device.
void checkTerminalName(std::uint32_t id, const std::string& channelName, const std::string& value) {
    const TerminalAttribute* attribute = findTerminalAttribute(id);
    if (attribute == nullptr || takesValue(*attribute, value))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, {id, channelName})
            .addUsageString("kUsageTypeInvalidValue", value)
            .addUsageStringArray("kUsageTypeValidValues", shownNames(namesOf(attribute->names)));
    });
}

// Returns the name the integer converts to, or "" when there is no conversion. This first
// conversion is outside any try block, so its exceptions reach the caller.
std::string refClockSourceName(std::int32_t value) {
    const std::uint32_t id = attributeId::kRefClockSource;
    const std::optional<ConvertedValue> converted = convertedBySet(id, value);
    if (!converted)
        return "";
    const TerminalAttribute* target = findTerminalAttribute(converted->target);
    // A target without a row has no list to check against, so its name is returned as converted.
    if (target == nullptr || takesValue(*target, converted->name))
        return converted->name;
    // The refusal speaks in the caller's terms: it lists integers, not names, and only those of
    // the enumeration whose converted name the target takes.
    std::vector<std::int32_t> taken;
    for (const std::int32_t candidate : enumerationOf(id)) {
        if (convertsToTakenName(id, candidate))
            taken.push_back(candidate);
    }
    refuseEnumeratedValue(id, "", value, taken);
}

}  // namespace qxVelmarQXFgenPlugin
