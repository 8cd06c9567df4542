#pragma once

#include <atomic>
#include <string>

#include "config-plugin/qxafa/DirectoryMonitor.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "foundation/qxapal/tThreadController.h"

namespace qxjsonconfig {

// Wakes the synchronized configuration whenever something in the configuration directory changes (the
// file written by another process, say). A failing wait is traced and retried 10 ms later; the thread
// ends only at destruction.
//
// Threads: one thread of its own, started by construction (which returns once it runs) and joined by
// destruction. The configuration must outlive the poller.
class DirectoryPoller final : public qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
public:
    // Raises when the directory cannot be watched or the thread cannot be started.
    DirectoryPoller(const std::string& directory, SynchronizedConfigurationInterface& configuration);
    ~DirectoryPoller() override;
    DirectoryPoller(const DirectoryPoller&) = delete;
    DirectoryPoller& operator=(const DirectoryPoller&) = delete;

    void run() override;

private:
    std::atomic<bool> stop_{false};
    SynchronizedConfigurationInterface& configuration_;
    qxafa::DirectoryMonitor monitor_;
    qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController thread_;
};

}  // namespace qxjsonconfig
