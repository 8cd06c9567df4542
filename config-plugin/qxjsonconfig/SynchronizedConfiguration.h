#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "config-plugin/qxapal/protons/tAutoResetEvent.h"
#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxjsonconfig/ChangedTokens.h"
#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/StoreMemo.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"
#include "foundation/qxapal/CqxCS.h"

namespace qxjsonconfig {

class SynchronizedConfigurationInterface : public UpdateableInterface {
public:
    virtual ~SynchronizedConfigurationInterface() = default;
    using UpdateableInterface::update;
    // Takes the configuration a transaction saved as the current one.
    virtual void update(std::shared_ptr<const ConfigurationData> data) = 0;
    // What this process last made of the file, for every transaction over it.
    virtual StoreMemo& memo() = 0;
    // Blocks until there are changes (true, `changes` filled) or the object is stopped (false).
    virtual bool waitForChanges(ChangedTokens& changes) = 0;
    // The file or the boards may have changed.
    virtual void signalChange() = 0;
    // Ends a pending or later waitForChanges and returns once a running one has returned.
    virtual void stop() = 0;
    // The current configuration. The copy is never changed: an update or a refresh replaces it, so any
    // number of readers share it.
    virtual std::shared_ptr<const ConfigurationData> snapshot() = 0;
};

// The expert's one current copy of the merged configuration, and the changes between successive copies.
// Signals do not count: two before a wake give one refresh. A refresh that fails (a file that cannot be
// parsed, say) keeps the current copy and reports nothing; the next signal retries. A file read that an
// update overtook is dropped and read again, so a copy this process saved is never replaced by an older one.
// A file that still holds what this process last read or wrote is not parsed again (StoreMemo), and gives
// no changes when the copy made of it is the current one.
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
    void update(std::shared_ptr<const ConfigurationData> data) override;
    StoreMemo& memo() override { return memo_; }
    bool waitForChanges(ChangedTokens& changes) override;
    void signalChange() override;
    void stop() override;
    std::shared_ptr<const ConfigurationData> snapshot() override;

private:
    std::shared_ptr<const ConfigurationData> readConfiguration();
    // Reads the file into the current copy and adds what changed to `changes`.
    void refreshFromFile(ChangedTokens& changes);
    std::uint64_t updateCount();

    LockableFile& file_;
    DeviceIteratorFactoryInterface& iterators_;
    AttributeProviderInterface& provider_;
    StoreMemo memo_;
    ChangedTokens pending_;
    CodeMart::CqxCS dataLock_;
    CodeMart::CqxCS waitLock_;
    CodeMart::CqxCS pendingLock_;
    std::shared_ptr<const ConfigurationData> current_;
    // Counts the updates, under the data lock.
    std::uint64_t updates_ = 0;
    qx6634_sae::nQXAPAL000::tAutoResetEvent changeEvent_;
    std::atomic<bool> stopped_{false};
};

}  // namespace qxjsonconfig
