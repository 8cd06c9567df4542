/*
 * Maps the internal trigger types 101 to 104 to the synchronisation library's codes and raises
 * 0xBFFA0010 for other types.
 */
#include "attributes/lockstep/conversion.h"

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

std::int32_t triggerTypeToLockstepTriggerType(TriggerType type) {
    // There is no default case: 105, for one, falls out of the switch to the throw.
    switch (static_cast<std::int32_t>(type)) {
        case 101:
            return 4;
        case 102:
            return 2;
        case 103:
            return 3;
        case 104:
            return 5;
    }
    // clang-format off
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageInt32("kUsageTypeRequestedValue", static_cast<std::int32_t>(type));
    });
    // clang-format on
}

}  // namespace qxVelmarQXFgenPlugin
