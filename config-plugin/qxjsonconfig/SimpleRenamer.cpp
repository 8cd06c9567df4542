#include "config-plugin/qxjsonconfig/SimpleRenamer.h"

#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/TextHelpers.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ThrowingStatus.h"
#include "qxWfmScriptCompiler/qxcheckname/CheckName.h"

namespace qxjsonconfig {
namespace {

constexpr std::size_t kMaxAliasLength = 254;

void replaceAlias(DeviceEntry& entry, const std::string& alias) {
    qxjsonlh::replaceItemInObject(entry.getJSON(kPersisted), keys::alias, qxjsonlh::createString(alias));
}

}  // namespace

DeviceEntry* SimpleRenamer::rename(const std::string& token, const std::string& newAlias, bool displace) {
    {
        qxerr::ThrowingStatus status;
        qxcheckname::checkName(newAlias.c_str(), false, kMaxAliasLength, status);
    }
    DeviceEntry& entry = data_.getMutableDeviceEntry(token);
    DeviceEntry* other = findEntryByMember(keys::alias, newAlias, kPersisted, data_);
    if (other == &entry)
        other = nullptr;
    if (other) {
        if (!displace)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorAliasCollision,
                              [&](qxerr::ElaborationBuilder& builder) {
                                  builder.addUsageString("kUsageTypeDuplicateAlias", newAlias);
                              });
        const std::vector<std::string> taken = collectMemberStrings(keys::alias, kPersisted, data_);
        replaceAlias(*other,
                     makeUniqueName(taken, ensureNumericSuffix(other->getString(keys::alias, kPersisted))));
    }
    replaceAlias(entry, newAlias);
    return other;
}

}  // namespace qxjsonconfig
