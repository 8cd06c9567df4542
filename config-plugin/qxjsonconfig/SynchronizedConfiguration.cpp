#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"

#include <exception>
#include <mutex>

#include "config-plugin/qxjsonconfig/Configuration.h"

namespace qxjsonconfig {

SynchronizedConfiguration::SynchronizedConfiguration(LockableFile& file,
                                                     DeviceIteratorFactoryInterface& iterators,
                                                     AttributeProviderInterface& provider)
    : file_(file), iterators_(iterators), provider_(provider), current_(readConfiguration()) {}

SynchronizedConfiguration::~SynchronizedConfiguration() {
    stop();
}

std::unique_ptr<ConfigurationData> SynchronizedConfiguration::readConfiguration() {
    const std::unique_ptr<DeviceIteratorInterface> iterator(iterators_.create());
    Configuration configuration(file_, *iterator, provider_);
    return std::make_unique<ConfigurationData>(configuration.data());
}

void SynchronizedConfiguration::update(const ConfigurationData& data) {
    const std::lock_guard<CodeMart::CqxCS> pendingGuard(pendingLock_);
    const std::lock_guard<CodeMart::CqxCS> dataGuard(dataLock_);
    computeChanges(*current_, data, pending_);
    current_ = std::make_unique<ConfigurationData>(data);
    if (!pending_.empty())
        changeEvent_.set();
}

bool SynchronizedConfiguration::waitForChanges(ChangedTokens& changes) {
    changes.clear();
    const std::lock_guard<CodeMart::CqxCS> waitGuard(waitLock_);
    for (;;) {
        changeEvent_.wait();
        if (stopped_.load())
            return false;
        try {
            std::unique_ptr<ConfigurationData> fresh = readConfiguration();
            const std::lock_guard<CodeMart::CqxCS> dataGuard(dataLock_);
            computeChanges(*current_, *fresh, changes);
            current_.swap(fresh);
        } catch (const std::exception&) {
            // The current copy stays; the next signal retries.
        }
        {
            const std::lock_guard<CodeMart::CqxCS> pendingGuard(pendingLock_);
            mergeChanges(pending_, changes);
            pending_.clear();
        }
        if (!changes.empty())
            return true;
    }
}

void SynchronizedConfiguration::signalChange() {
    changeEvent_.set();
}

void SynchronizedConfiguration::stop() {
    stopped_.store(true);
    changeEvent_.set();
    const std::lock_guard<CodeMart::CqxCS> waitGuard(waitLock_);
}

ConfigurationData* SynchronizedConfiguration::snapshot() {
    const std::lock_guard<CodeMart::CqxCS> dataGuard(dataLock_);
    return new ConfigurationData(*current_);
}

}  // namespace qxjsonconfig
