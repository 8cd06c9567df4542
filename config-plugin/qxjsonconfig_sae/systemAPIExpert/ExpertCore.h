#pragma once

#include <string>

#include <boost/function.hpp>

#include "config-plugin/qxapal/protons/tPnPThread.h"
#include "config-plugin/qxjsonconfig/afaWrappers/DirectoryPoller.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/CreateNewItemInterface.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/EventNotificationHandler.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ExpertImplementation.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemServices.h"
#include "foundation/qxapal/tThreadController.h"
#include "foundation/sysapicpp/AsyncNotificationHandler.h"
#include "foundation/sysapicpp/AutoTaskQueue.h"
#include "foundation/sysapicpp/Expert.h"
#include "foundation/sysapicpp/ItemCache.h"

namespace qxjsonconfig_sae {

// What a board family's wiring object hands the expert; everything must outlive the expert.
struct ExpertWiring {
    std::string configurationDirectory;
    // The device-interface name that plug-and-play watches; a static text.
    const char* interfaceName;
    // The programmatic name of the expert.
    const char* expertName;
    ConfigurationServices services;
    sysapicpp::ItemFactory& items;
    CreateNewItemInterface& newItems;
};

// The real expert over a board family's wiring: the item cache, the task queue with its three workers,
// the notification handlers, the directory poller, plug-and-play and the event-notification thread.
// Construction returns once every thread runs; destruction stops and joins every thread before the
// objects it uses go.
//
// Threads: service calls arrive on any thread and run concurrently under the locks of the item cache,
// the configuration store and the devices; the expert adds no lock.
class ExpertCore : public sysapicpp::Expert {
public:
    // The handler (the adapter's) must outlive the expert.
    ExpertCore(sysapicpp::NotificationHandler& handler, const ExpertWiring& wiring);
    ~ExpertCore() override;
    ExpertCore(const ExpertCore&) = delete;
    ExpertCore& operator=(const ExpertCore&) = delete;

    void getClassId(GUID&) override {}
    std::string getDisplayName() override { return {}; }
    std::string getVersion() override { return {}; }
    std::string getName() override { return wiring_.expertName; }
    void setLocale(std::uint32_t localeId) override { implementation_.setLocale(localeId); }

#define QXJSONCONFIG_SAE_EXPERT_OVERRIDE(result, name, parameters, arguments) result name parameters override;
    SYSAPICPP_EXPERT_ITEM_OPERATIONS(QXJSONCONFIG_SAE_EXPERT_OVERRIDE)
#undef QXJSONCONFIG_SAE_EXPERT_OVERRIDE

    const ExpertImplementation& implementation() const {
        return implementation_;
    }

private:
    using PnPCallback = boost::function<void()>;

    // Applies pending changes, then the item of that name (ItemNotExistException when there is none).
    sysapicpp::ItemHolder lookUp(const std::string& name);

    sysapicpp::NotificationHandler& handler_;
    ExpertWiring wiring_;
    sysapicpp::AutoTaskQueue taskQueue_;
    sysapicpp::AsyncNotificationHandler asyncHandler_;
    sysapicpp::ItemCache cache_;
    qxjsonconfig::DirectoryPoller poller_;
    PnPCallback pnpCallback_;
    qx6634_sae::nQXAPAL000::tPnPThread<PnPCallback> pnp_;
    EventNotificationHandler eventHandler_;
    qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController eventThread_;
    ExpertImplementation implementation_;
};

// The expert of the board family whose wiring object is Objects (built first, destroyed last).
template <class Objects>
class Expert final : private Objects, public ExpertCore {
public:
    explicit Expert(sysapicpp::NotificationHandler& handler)
        : Objects(), ExpertCore(handler, Objects::wiring()) {}
};

}  // namespace qxjsonconfig_sae
