/*
 * Splits an item's properties by how long they hold. The constructor copies the identity values
 * out of the entry into constant children, while the alias, presence and deletable flag live in
 * members that readValues fills and writeValues puts into the bag. The base class calls both under
 * its mutex, so neither locks here. isOwnTag and writeValues must name the same three properties,
 * or the bag would receive a value that providesProperty denies.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/GeneralPropertyProvider.h"

#include "config-plugin/qxjsonconfig/SimplePolicy.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/EntrySnapshot.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"
#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/sysapicpp/Guid.h"

namespace qxjsonconfig_sae {
namespace {

namespace keys = qxjsonconfig::keys;
using qxjsonconfig::kPersisted;
using qxjsonconfig::kRunTime;

constexpr std::size_t kSerialNumberWidth = 8;

// A text that is not a braced GUID gives the all-zero GUID.
GUID guidOf(const std::string& text) {
    qx::dsc::StringBase wide;
    wide.assignNarrow(text.c_str());
    // Only a malformed GUID is absorbed; another exception leaves this function and fails the
    // provider's construction.
    try {
        return qx::dsc::parseGuid(wide);
    } catch (const qx::dsc::exception::BadGuidString&) {
        return GUID{};
    }
}

}  // namespace

std::string formatSerialNumber(const std::string& stored) {
    // "0" must be caught before the padding, which would turn it into "00000000".
    if (stored.empty() || stored == "0")
        return {};
    // The size test also keeps the subtraction from wrapping for longer texts. "1A2B" has four
    // characters, so four zeros go in front: "00001A2B".
    if (stored.size() < kSerialNumberWidth)
        return std::string(kSerialNumberWidth - stored.size(), '0') + stored;
    return stored;
}

GeneralPropertyProvider::GeneralPropertyProvider(
    const char* token, qxjsonconfig::SynchronizedConfigurationInterface& configuration,
    const qxjsonconfig::DeviceEntry& entry)
    : token_(token), configuration_(configuration) {
    using namespace properties;
    children().emplace<ConstantPropertyProvider<ItemName>>(itemNameFromToken(token_));
    children().emplace<ConstantPropertyProvider<UniqueId>>(guidOf(entry.getString(keys::uuid, kPersisted)));
    children().emplace<ConstantPropertyProvider<InterfacePath>>(
        entry.getString(keys::interface_path, kRunTime));
    children().emplace<ConstantPropertyProvider<Simulated>>(entry.getBool(keys::simulated, kPersisted));
    children().emplace<ConstantPropertyProvider<SerialNumber>>(
        formatSerialNumber(entry.getString(keys::serial_number, kPersisted)));
}

bool GeneralPropertyProvider::isOwnTag(std::uint32_t tag) const {
    // Whole tags are compared, so 0x1024001, although in the group of Presence (0x1024000), is
    // left to the children.
    return tag == properties::UserAlias::kTag || tag == properties::Presence::kTag ||
           tag == properties::Deletable::kTag;
}

void GeneralPropertyProvider::writeValues(const sysapicpp::PropertyBagHandle& bag) const {
    properties::UserAlias::write(bag, alias_);
    properties::Presence::write(bag, presence_);
    properties::Deletable::write(bag, deletable_);
}

void GeneralPropertyProvider::readValues() {
    // One snapshot serves the three reads, so they describe the same state of the configuration. A
    // token that is gone fails before alias_ is touched.
    const EntrySnapshot snapshot(configuration_, token_);
    alias_ = snapshot.entry().getString(keys::alias, kPersisted);
    presence_ = snapshot.entry().getBool(keys::is_present, kRunTime) ? 1 : 0;
    deletable_ = qxjsonconfig::SimplePolicy(&snapshot.data()).isDeletable(snapshot.entry());
}

}  // namespace qxjsonconfig_sae
