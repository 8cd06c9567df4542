#pragma once

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "foundation/qxapal/tThreadController.h"
#include "foundation/sysapicpp/ItemCache.h"
#include "foundation/sysapicpp/NotificationHandler.h"

namespace qxjsonconfig_sae {

// The body of the thread that turns configuration changes into item-cache updates and notifications for
// the service: for each change type in ascending order, first the cache, then the handler. Ends when the
// synchronized configuration is stopped. Nothing is owned.
class EventNotificationHandler final : public qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
public:
    EventNotificationHandler(qxjsonconfig::SynchronizedConfigurationInterface& configuration,
                             sysapicpp::ItemCacheInterface& cache, sysapicpp::NotificationHandler& handler)
        : configuration_(configuration), cache_(cache), handler_(handler) {}

    void run() override;

private:
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
    sysapicpp::ItemCacheInterface& cache_;
    sysapicpp::NotificationHandler& handler_;
};

}  // namespace qxjsonconfig_sae
