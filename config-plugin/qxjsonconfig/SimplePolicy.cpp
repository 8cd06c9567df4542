/*
 * Decides whether an entry may join or leave one configuration. A single private check yields the
 * first reason against adding, as an error code. The yes-or-no query compares that code with 0,
 * and the validating call turns it into the matching exception, so the two cannot disagree.
 * Deletion follows the same pattern, with one test behind both the query and the raising call.
 */
#include "config-plugin/qxjsonconfig/SimplePolicy.h"

#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/TextHelpers.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig {

using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_objectNameCollision;

// The order of the tests decides which error the caller sees: an entry whose token and alias are
// both in use is reported as a token collision. The new entry must not be in the data yet, or it
// would collide with itself.
std::int32_t SimplePolicy::refusal(const std::string& token, const cJSON* persisted,
                                   const cJSON* runTime) const {
    const std::string alias = qxjsonlh::getMemberValue<std::string>(persisted, keys::alias);
    if (data_->deviceEntries().count(token))
        return qxapalerr_objectNameCollision;
    if (containsIgnoringCase(alias, collectMemberStrings(keys::alias, kPersisted, *data_)))
        return qxzyl::kErrorAliasCollision;
    // Only simulated entries pass, so a real board is refused here even when it is present.
    if (!qxjsonlh::getMemberValue<bool>(persisted, keys::simulated))
        return qxzyl::kErrorCannotAddNonSimulatedDevice;
    // Reached for simulated entries only; runTime must already hold the presence flag.
    if (!qxjsonlh::getMemberValue<bool>(runTime, keys::is_present))
        return qxzyl::kErrorDevCannotBeAccessed;
    return 0;
}

bool SimplePolicy::canAddEntry(const std::string& token, const cJSON* persisted, const cJSON* runTime) {
    return refusal(token, persisted, runTime) == 0;
}

void SimplePolicy::validateNewEntry(const std::string& token, const cJSON* persisted, const cJSON* runTime) {
    switch (refusal(token, persisted, runTime)) {
        case 0:
            return;
        case qxapalerr_objectNameCollision:
            QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_objectNameCollision,
                              [&](qxerr::ElaborationBuilder& builder) {
                                  builder.addUsageString("kUsageTypeToken", token);
                              });
        case qxzyl::kErrorAliasCollision:
            QXERR_THROW_ENTRY(
                qxerr::catalogue::kErrorNewBoardAliasInUse, [&](qxerr::ElaborationBuilder& builder) {
                    builder.addUsageString("kUsageTypeDuplicateAlias",
                                           qxjsonlh::getMemberValue<std::string>(persisted, keys::alias));
                });
        case qxzyl::kErrorCannotAddNonSimulatedDevice:
            QXERR_THROW_ENTRY(
                qxerr::catalogue::kErrorCannotAddNonSimulatedDevice, [&](qxerr::ElaborationBuilder& builder) {
                    builder.addUsageString("kUsageTypeRequestedDeviceName",
                                           qxjsonlh::getMemberValue<std::string>(persisted, keys::alias));
                });
        // Stands for the one code left over, kErrorDevCannotBeAccessed. A new code in refusal
        // needs its own case here, or it would be raised as this error.
        default:
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorDevCannotBeAccessed);
    }
}

// Of the four combinations, only present and not simulated is refused; an absent real board and a
// present simulated one can both be deleted.
bool SimplePolicy::isDeletable(const DeviceEntry& entry) {
    return !entry.getBool(keys::is_present, kRunTime) || entry.getBool(keys::simulated, kPersisted);
}

void SimplePolicy::requireDeletable(const DeviceEntry& entry) {
    if (!isDeletable(entry))
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorCannotRemovePresentDevice);
}

}  // namespace qxjsonconfig
