/*
 * Names a PXI board after its chassis and slot when the query library can tell them, and otherwise
 * falls back to the numbered alias of the base name.
 */
#include "config-plugin/qxjsonconfig/PXIAliasFactory.h"

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/PXILocation.h"
#include "config-plugin/qxjsonconfig/TextHelpers.h"
#include "config-plugin/qxqpxi/Item.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig {

std::string makePXIAlias(std::int32_t chassis, std::int32_t slot, ConfigurationData& data) {
    const std::string alias = "PXI" + std::to_string(chassis) + "Slot" + std::to_string(slot);
    const std::vector<std::string> taken = collectMemberStrings(keys::alias, kPersisted, data);
    if (!containsIgnoringCase(alias, taken))
        return alias;
    // With PXI1Slot4 taken in whatever letter case, the suffix step and the uniqueness step
    // together give PXI1Slot4_1.
    return makeUniqueName(taken, ensureNumericSuffix(alias));
}

std::string PXIAliasFactory::makeAlias(DeviceIteratorInterface* device, ConfigurationData& data) {
    PXILocation location;
    if (library_ && device) {
        // Read outside the try block, so a failure to read the device reaches the caller, while a
        // qxerr failure of the library leads to the fallback.
        const qxqpxi::PCIAddress address = readPCIAddress(*device);
        try {
            const qxqpxi::Session session(*library_, kPXISessionOption);
            location = lookUpPXILocation(session, address);
        } catch (const qxerr::Exception&) {
            location = PXILocation{};
        }
    }
    // Rejects 0 as well as the -1 of an unknown location.
    if (location.chassis >= 1 && location.slot >= 1)
        return makePXIAlias(location.chassis, location.slot, data);
    return simple_.makeNumberedAlias(data);
}

}  // namespace qxjsonconfig
