/*
 * Sorts a reference clock source name into one of three classes by looking it up, ignoring case,
 * in two fixed lists. The match against an IVI-class value goes through the same lookup, so a name
 * added to a list changes both answers together.
 */
#include "builders/components/common/ReferenceClockSourceNames.h"

#include <algorithm>
#include <array>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/constants/PublicTerminalNames.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::array<std::string_view, 4> kOnboardNames = {terminalName::kNone, terminalName::kOnboardRefClk,
                                                           terminalName::kOnboardReferenceClk,
                                                           terminalName::kOnboardReferenceClock};
constexpr std::array<std::string_view, 2> kPxiNames = {terminalName::kPxiClk, terminalName::kZedoClk100};

// The size is a template parameter because the two lists differ in length.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view sourceName) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
        return qxsstutf8::compareIgnoringCase(name, sourceName) == 0;
    });
}

}  // namespace

std::int32_t referenceClockSourceKind(std::string_view sourceName) {
    if (listed(kOnboardNames, sourceName))
        return kReferenceClockOnboard;
    if (listed(kPxiNames, sourceName))
        return kReferenceClockPxi;
    return kReferenceClockOther;
}

bool referenceClockSourceMatches(std::string_view sourceName, std::int32_t iviValue) {
    switch (iviValue) {
        case 0:
        case 1019:
            return referenceClockSourceKind(sourceName) == kReferenceClockOnboard;
        case 1:
        case 1201:
            return referenceClockSourceKind(sourceName) == kReferenceClockPxi;
        // The class number 1000 is not an IVI-class value here: a name of the "other" class paired
        // with 1000 still gives false.
        default:
            return false;
    }
}

}  // namespace qxVelmarQXFgenPlugin
