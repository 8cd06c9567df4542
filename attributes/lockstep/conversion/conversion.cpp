/*
 * Translates trigger types to the synchronisation library's codes and back. Both directions search
 * one table, so they cannot disagree; each type and each code stands in it once, which makes the
 * mapping reversible.
 */
#include "attributes/lockstep/conversion/conversion.h"

#include <array>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The trigger types that the synchronisation library knows, with its codes for them.
constexpr std::array<std::pair<TriggerType, std::int32_t>, 4> kLockstepTriggerTypes = {{
    {TriggerType::kNone, 4},
    {TriggerType::kDigitalEdge, 2},
    {TriggerType::kDigitalLevel, 3},
    {TriggerType::kSoftwareEdge, 5},
}};

// Shared by both directions, so the reported number is a trigger type in one case and a library
// code in the other.
[[noreturn]] void throwLockstepRequestedValue(std::int32_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageInt32("kUsageTypeRequestedValue", value);
    });
}

}  // namespace

std::int32_t triggerTypeToLockstepTriggerType(TriggerType type) {
    for (const auto& [known, code] : kLockstepTriggerTypes) {
        if (known == type)
            return code;
    }
    // 105 ends here, since no entry has it.
    throwLockstepRequestedValue(static_cast<std::int32_t>(type));
}

TriggerType lockstepTriggerTypeToTriggerType(std::int32_t code) {
    for (const auto& [type, known] : kLockstepTriggerTypes) {
        if (known == code)
            return type;
    }
    throwLockstepRequestedValue(code);
}

}  // namespace qxVelmarQXFgenPlugin
