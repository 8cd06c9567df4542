/*
 * Changes an entry's alias and, if asked, moves another holder of that alias out of the way. The
 * checks come first, then the holder is renamed, then the entry itself, so a refused request
 * leaves the data as it was and two entries never share the alias in between.
 */
#include "config-plugin/qxjsonconfig/SimpleRenamer.h"

#include "config-plugin/qxjsonconfig/AliasCheck.h"
#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/TextHelpers.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig {
namespace {

// Fetches the entry through the mutable accessor for each change, because entries may be shared
// with other copies of the data.
DeviceEntry& replaceAlias(ConfigurationData& data, const std::string& token, const std::string& alias) {
    DeviceEntry& entry = data.getMutableDeviceEntry(token);
    qxjsonlh::replaceItemInObject(entry.getJSON(kPersisted), keys::alias, qxjsonlh::createString(alias));
    return entry;
}

}  // namespace

const DeviceEntry* SimpleRenamer::rename(const std::string& token, const std::string& newAlias,
                                         bool displace) {
    requireValidAlias(newAlias);
    // An unknown token is refused before anything changes.
    data_.getDeviceEntry(token);
    const DeviceEntry* holder = findEntryByMember(keys::alias, newAlias, kPersisted, data_);
    // An entry may take its own alias again, for example to change only its letter case.
    if (holder && holder->getToken() == token)
        holder = nullptr;
    if (holder && !displace)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorAliasCollision, [&](qxerr::ElaborationBuilder& builder) {
            builder.addUsageString("kUsageTypeDuplicateAlias", newAlias);
        });
    const DeviceEntry* displaced = nullptr;
    if (holder) {
        // Copied: the holder may be a shared entry that the change replaces in this data.
        const std::string holderToken = holder->getToken();
        // The taken names still include the holder's current alias, so the result differs from it
        // and from newAlias: a displaced Dev1 becomes Dev1_1, or a later number if that is in use.
        const std::string holderAlias =
            makeUniqueName(collectMemberStrings(keys::alias, kPersisted, data_),
                           ensureNumericSuffix(holder->getString(keys::alias, kPersisted)));
        displaced = &replaceAlias(data_, holderToken, holderAlias);
    }
    replaceAlias(data_, token, newAlias);
    return displaced;
}

}  // namespace qxjsonconfig
