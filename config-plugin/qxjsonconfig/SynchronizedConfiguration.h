#pragma once

#include <atomic>
#include <memory>

#include "config-plugin/qxapal/protons/tAutoResetEvent.h"
#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxjsonconfig/ChangedTokens.h"
#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"
#include "foundation/qxapal/CqxCS.h"

namespace qxjsonconfig {

class SynchronizedConfigurationInterface : public UpdateableInterface {
public:
    virtual ~SynchronizedConfigurationInterface() = default;
    // Blocks until there are changes (true, `changes` filled) or the object is stopped (false).
    virtual bool waitForChanges(ChangedTokens& changes) = 0;
    // The file or the boards may have changed.
    virtual void signalChange() = 0;
    // Ends a pending or later waitForChanges and returns once a running one has returned.
    virtual void stop() = 0;
    // A new copy of the current configuration, owned by the caller.
    virtual ConfigurationData* snapshot() = 0;
};

// The expert's one current copy of the merged configuration, and the changes between successive copies.
// Signals do not count: two before a wake give one refresh. A refresh that fails (a file that cannot be
// parsed, say) keeps the current copy and reports nothing; the next signal retries.
//
// Threads: one notification thread calls waitForChanges; any thread may signal, update and snapshot; the
// file is read and written outside the data lock, so snapshots never wait on file access. Locks, all
// recursive: the wait lock (all of waitForChanges), the data lock (the current copy), the pending lock
// (changes from update); update takes pending then data.
class SynchronizedConfiguration : public SynchronizedConfigurationInterface {
public:
    // Reads the configuration once; a failure fails the construction. The three must outlive the object.
    SynchronizedConfiguration(LockableFile& file, DeviceIteratorFactoryInterface& iterators,
                              AttributeProviderInterface& provider);
    ~SynchronizedConfiguration() override;
    SynchronizedConfiguration(const SynchronizedConfiguration&) = delete;
    SynchronizedConfiguration& operator=(const SynchronizedConfiguration&) = delete;

    void update(const ConfigurationData& data) override;
    bool waitForChanges(ChangedTokens& changes) override;
    void signalChange() override;
    void stop() override;
    ConfigurationData* snapshot() override;

private:
    std::unique_ptr<ConfigurationData> readConfiguration();

    LockableFile& file_;
    DeviceIteratorFactoryInterface& iterators_;
    AttributeProviderInterface& provider_;
    ChangedTokens pending_;
    CodeMart::CqxCS dataLock_;
    CodeMart::CqxCS waitLock_;
    CodeMart::CqxCS pendingLock_;
    std::unique_ptr<ConfigurationData> current_;
    qx6634_sae::nQXAPAL000::tAutoResetEvent changeEvent_;
    std::atomic<bool> stopped_{false};
};

}  // namespace qxjsonconfig
