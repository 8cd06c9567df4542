/*
 * Keeps two debug-session settings of one board in memory and in the persisted part of its device
 * entry. load fills the held values from a configuration snapshot, and getProperties writes them
 * to a bag beside one constant. setProperties validates the whole tag list first, then changes and
 * saves the file, publishes the new configuration and last of all updates the held values. An
 * error on the way therefore leaves the held values as they were.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/DebugSessionPropertyProvider.h"

#include <memory>

#include "config-plugin/qxjsonconfig/Configuration.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/EntrySnapshot.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/sysapicpp/HResultException.h"

namespace qxjsonconfig_sae {
namespace {

namespace keys = qxjsonconfig::keys;
using properties::DebugSessionConfiguration;
using properties::DebugSessionFixed10001000;
using properties::DebugSessionServerOutOfProcess;
using qxjsonconfig::kPersisted;

constexpr qxerr::ErrorSite kValidationSite{"qxjsonconfig_sae/propertyProvider/DebugSessionPropertyProvider",
                                           122, qx::identity::kComponentName, nullptr};

constexpr std::uint32_t kLargestSessionConfiguration = 1;

// Compares groups, whereas providesProperty wants the exact tag.
bool isWritableGroup(std::uint32_t tag) {
    const std::uint32_t group = tagGroup(tag);
    return group == DebugSessionConfiguration::kTag || group == DebugSessionServerOutOfProcess::kTag;
}

// The value is read under the group's base tag, whichever tag of the group was asked for. Values 0
// and 1 pass and 2 throws; the out-of-process flag has no range to check.
void validate(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag) {
    if (tagGroup(tag) == DebugSessionConfiguration::kTag &&
        bag.getUInt32(DebugSessionConfiguration::kTag) > kLargestSessionConfiguration)
        throw sysapicpp::ValidationValueException(kValidationSite);
}

}  // namespace

DebugSessionPropertyProvider::DebugSessionPropertyProvider(
    const char* token, qxjsonconfig::SynchronizedConfigurationInterface& configuration,
    qxjsonconfig::LockableFile& file, qxjsonconfig::DeviceIteratorFactoryInterface& iterators,
    qxjsonconfig::AttributeProviderInterface& attributes)
    : token_(token),
      configuration_(configuration),
      file_(file),
      iterators_(iterators),
      attributes_(attributes) {}

std::int32_t DebugSessionPropertyProvider::providesProperty(std::uint32_t tag) {
    const bool own = tag == DebugSessionFixed10001000::kTag || tag == DebugSessionConfiguration::kTag ||
                     tag == DebugSessionServerOutOfProcess::kTag;
    return own ? kProvided : kNotProvided;
}

void DebugSessionPropertyProvider::invalidate() {
    const std::lock_guard lock(mutex_);
    // Only the loaded mark is dropped. The held values keep their validity, so getProperties goes
    // on writing them until the next load replaces them.
    loaded_ = false;
}

void DebugSessionPropertyProvider::getProperties(const sysapicpp::PropertyBagHandle& bag) {
    // The constant needs no lock and is written even before anything was loaded.
    DebugSessionFixed10001000::write(bag, true);
    const std::lock_guard lock(mutex_);
    if (sessionConfigurationValid_)
        DebugSessionConfiguration::write(bag, sessionConfiguration_);
    if (outOfProcessValid_)
        DebugSessionServerOutOfProcess::write(bag, outOfProcess_);
}

void DebugSessionPropertyProvider::load() {
    const std::lock_guard lock(mutex_);
    // Repeated loads cost nothing until invalidate is called.
    if (loaded_)
        return;
    // The snapshot must live until both members are read, because the JSON pointer leads into the
    // configuration it holds.
    const EntrySnapshot snapshot(configuration_, token_);
    const cJSON* persisted = snapshot.entry().getJSON(kPersisted);
    sessionConfiguration_ = qxjsonlh::getMemberValue<unsigned>(persisted, keys::debug_session_configuration);
    sessionConfigurationValid_ = true;
    outOfProcess_ = qxjsonlh::getMemberValue<bool>(persisted, keys::debug_session_server_is_out_of_process);
    outOfProcessValid_ = true;
    // Set last, so that if either member cannot be read, the exception leaves the provider
    // unloaded and the next load tries again.
    loaded_ = true;
}

void DebugSessionPropertyProvider::setProperties(const sysapicpp::PropertyBagHandle& bag,
                                                 const PropertyTagList& tags, bool checkOnly,
                                                 PropertyTagSet& accepted, bool& report, std::string*) {
    PropertyTagList writes;
    for (const std::uint32_t tag : tags) {
        if (!isWritableGroup(tag))
            continue;
        // Every tag is validated in this loop before the file is opened, so one bad value stops
        // the whole write.
        validate(bag, tag);
        if (checkOnly)
            accepted.insert(tag);
        else
            writes.push_back(tag);
    }
    // Ends here when only checking or when no tag belongs to this provider; the file is not opened
    // and the report flag is left alone.
    if (writes.empty())
        return;
    writeConfiguration(bag, writes);
    holdWrittenValues(bag, writes);
    report = false;
}

void DebugSessionPropertyProvider::writeConfiguration(const sysapicpp::PropertyBagHandle& bag,
                                                      const PropertyTagList& writes) {
    // Declared before the configuration, which uses it, and so destroyed after it.
    const std::unique_ptr<qxjsonconfig::DeviceIteratorInterface> iterator(iterators_.create());
    qxjsonconfig::Configuration configuration(file_, *iterator, attributes_);
    cJSON* persisted = configuration.data().getMutableDeviceEntry(token_).getJSON(kPersisted);
    for (const std::uint32_t tag : writes) {
        if (tag == DebugSessionConfiguration::kTag)
            qxjsonlh::replaceItemInObject(persisted, keys::debug_session_configuration,
                                          qxjsonlh::createNumber(bag.getUInt32(tag)));
        else if (tag == DebugSessionServerOutOfProcess::kTag)
            qxjsonlh::replaceItemInObject(persisted, keys::debug_session_server_is_out_of_process,
                                          qxjsonlh::createBool(bag.getBool(tag)));
    }
    // Saving precedes publishing: if the save throws, other users of the shared configuration do
    // not see values that never reached the file.
    configuration.save();
    configuration_.update(configuration.data());
}

void DebugSessionPropertyProvider::holdWrittenValues(const sysapicpp::PropertyBagHandle& bag,
                                                     const PropertyTagList& writes) {
    // The loaded mark is not set here, since a write may cover just one of the two settings; a
    // provider not yet loaded still reads both on the next load.
    const std::lock_guard lock(mutex_);
    for (const std::uint32_t tag : writes) {
        if (tag == DebugSessionConfiguration::kTag) {
            sessionConfiguration_ = bag.getUInt32(tag);
            sessionConfigurationValid_ = true;
        } else if (tag == DebugSessionServerOutOfProcess::kTag) {
            outOfProcess_ = bag.getBool(tag);
            outOfProcessValid_ = true;
        }
    }
}

}  // namespace qxjsonconfig_sae
