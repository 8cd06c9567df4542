#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderInterface.h"

namespace qxjsonconfig_sae {

// The item's debug-session settings, kept per board in the configuration file, which writes change.
// Any thread. The mutex guards the held values; it is never held while the configuration file is locked:
// a write opens, changes and saves the configuration first and only then updates the held values. Two
// writes are serialised by the file lock.
class DebugSessionPropertyProvider : public PropertyProviderInterface {
public:
    // The four must outlive the provider.
    DebugSessionPropertyProvider(const char* token,
                                 qxjsonconfig::SynchronizedConfigurationInterface& configuration,
                                 qxjsonconfig::LockableFile& file,
                                 qxjsonconfig::DeviceIteratorFactoryInterface& iterators,
                                 qxjsonconfig::AttributeProviderInterface& attributes);

    // Exact tags only.
    std::int32_t providesProperty(std::uint32_t tag) override;
    void invalidate() override;
    // Each setting only once a load or a write made it valid.
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override;
    void load() override;
    bool requestUpdate(const PropertyTagList&) override { return false; }
    // Takes the tags of the two setting groups. A debug-session configuration above 1 in the bag raises
    // ValidationValueException before anything is written, also when only checking. A write opens the
    // configuration once for all tags, and holds the bag's values afterwards.
    void setProperties(const sysapicpp::PropertyBagHandle& bag, const PropertyTagList& tags, bool checkOnly,
                       PropertyTagSet& accepted, bool& report, std::string* text) override;

private:
    void writeConfiguration(const sysapicpp::PropertyBagHandle& bag, const PropertyTagList& writes);
    void holdWrittenValues(const sysapicpp::PropertyBagHandle& bag, const PropertyTagList& writes);

    std::string token_;
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
    qxjsonconfig::LockableFile& file_;
    qxjsonconfig::DeviceIteratorFactoryInterface& iterators_;
    qxjsonconfig::AttributeProviderInterface& attributes_;
    std::mutex mutex_;
    bool loaded_ = false;
    std::uint32_t sessionConfiguration_ = 0;
    bool sessionConfigurationValid_ = false;
    bool outOfProcess_ = false;
    bool outOfProcessValid_ = false;
};

}  // namespace qxjsonconfig_sae
