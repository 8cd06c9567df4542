/*
 * Holds the current configuration as a shared, unchanging copy and reports which tokens differ
 * between one copy and the next. Saved configurations arrive through update, which stores their
 * differences as pending and sets the event. The notification thread wakes on that event, reads
 * the file again, adds the pending differences and returns once there is something to report.
 */
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"

#include <exception>
#include <mutex>
#include <utility>

#include "config-plugin/qxjsonconfig/Configuration.h"

namespace qxjsonconfig {

// current_ is declared after the references and memo_, which readConfiguration uses, so that
// declaration order must stay.
SynchronizedConfiguration::SynchronizedConfiguration(LockableFile& file,
                                                     DeviceIteratorFactoryInterface& iterators,
                                                     AttributeProviderInterface& provider)
    : file_(file), iterators_(iterators), provider_(provider), current_(readConfiguration()) {}

SynchronizedConfiguration::~SynchronizedConfiguration() {
    stop();
}

std::shared_ptr<const ConfigurationData> SynchronizedConfiguration::readConfiguration() {
    const std::unique_ptr<DeviceIteratorInterface> iterator(iterators_.create());
    Configuration configuration(file_, *iterator, provider_, nullptr, &memo_);
    return configuration.share();
}

void SynchronizedConfiguration::update(const ConfigurationData& data) {
    update(std::make_shared<const ConfigurationData>(data));
}

void SynchronizedConfiguration::update(std::shared_ptr<const ConfigurationData> data) {
    // The copy replaced is freed after the locks are released.
    std::shared_ptr<const ConfigurationData> replaced = std::move(data);
    const std::lock_guard<CodeMart::CqxCS> pendingGuard(pendingLock_);
    const std::lock_guard<CodeMart::CqxCS> dataGuard(dataLock_);
    // Differences add up in pending_ across several updates until the waiting thread collects
    // them.
    computeChanges(*current_, *replaced, pending_);
    current_.swap(replaced);
    ++updates_;
    if (!pending_.empty())
        changeEvent_.set();
}

bool SynchronizedConfiguration::waitForChanges(ChangedTokens& changes) {
    changes.clear();
    const std::lock_guard<CodeMart::CqxCS> waitGuard(waitLock_);
    for (;;) {
        changeEvent_.wait();
        // Checked right after waking, so a stop does not start another file read.
        if (stopped_.load())
            return false;
        try {
            refreshFromFile(changes);
        } catch (const std::exception&) {
            // The current copy stays; the next signal retries.
        }
        {
            // Runs even after a failed refresh, so changes from update are still delivered.
            const std::lock_guard<CodeMart::CqxCS> pendingGuard(pendingLock_);
            mergeChanges(pending_, changes);
            pending_.clear();
        }
        if (!changes.empty())
            return true;
    }
}

void SynchronizedConfiguration::refreshFromFile(ChangedTokens& changes) {
    // Taken before the file is read: if the count goes from 4 to 5 during the read, the result is
    // dropped and the event set again for another pass.
    const std::uint64_t updatesBefore = updateCount();
    // Declared before the lock, so that the copy replaced is freed after it is released.
    std::shared_ptr<const ConfigurationData> fresh = readConfiguration();
    const std::lock_guard<CodeMart::CqxCS> dataGuard(dataLock_);
    if (updates_ != updatesBefore) {
        // The update may hold a save this read did not see.
        changeEvent_.set();
        return;
    }
    // Comparing pointers is enough to skip the work when the memo handed back the very copy that
    // is current.
    if (fresh == current_)
        return;
    computeChanges(*current_, *fresh, changes);
    current_.swap(fresh);
}

std::uint64_t SynchronizedConfiguration::updateCount() {
    const std::lock_guard<CodeMart::CqxCS> dataGuard(dataLock_);
    return updates_;
}

void SynchronizedConfiguration::signalChange() {
    changeEvent_.set();
}

void SynchronizedConfiguration::stop() {
    // The flag is set before the event, or the woken thread could still see false and wait again.
    // Taking the wait lock then holds this call until a running waitForChanges has returned.
    stopped_.store(true);
    changeEvent_.set();
    const std::lock_guard<CodeMart::CqxCS> waitGuard(waitLock_);
}

std::shared_ptr<const ConfigurationData> SynchronizedConfiguration::snapshot() {
    const std::lock_guard<CodeMart::CqxCS> dataGuard(dataLock_);
    // The caller's shared pointer keeps this copy alive after a later swap.
    return current_;
}

}  // namespace qxjsonconfig
