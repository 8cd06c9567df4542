#pragma once

#include "foundation/qxapal/CqxCS.h"
#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/NotificationHandler.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// Holds the service's notification sink and calls it in the caller's thread, with the expert object and
// an enumerator of the names. A sink that fails or throws loses that notification only.
//
// Threads: any thread. One critical section guards the sink and is held during a delivery, so a sink is
// never released while it is called and deliveries never overlap.
class SyncNotificationHandler final : public NotificationHandler {
public:
    // The expert is not referenced: it owns this handler.
    explicit SyncNotificationHandler(IzySysExpert2* expert) : expert_(expert) {}
    SyncNotificationHandler(const SyncNotificationHandler&) = delete;
    SyncNotificationHandler& operator=(const SyncNotificationHandler&) = delete;

    // Takes a reference on the new sink and releases the one held before.
    void setSink(IzySysExpertNotificationSink* sink);
    void clearSink();

    void notify(std::uint32_t changeType, const std::string& name) override;
    void notify(std::uint32_t changeType, const std::vector<std::string>& names) override;
    bool hasSink() override;

private:
    CodeMart::CqxCS section_;
    CQXComPtr<IzySysExpertNotificationSink> sink_;
    IzySysExpert2* expert_;
};

}  // namespace sysapicpp
