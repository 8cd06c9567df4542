#pragma once

#include <cstdint>

#include "foundation/qxapal/NotificationMessage.h"
#include "foundation/qxapal/tIONotification.h"
#include "foundation/qxapal/tStatus.h"
#include "qxarkra/qxroco/RoutingAdaptorSessionInterface.h"

namespace qxark {

inline constexpr std::uint32_t kDemotionEventMask = 0x80000000;
// The event code the routing service's demotion function receives.
inline constexpr std::uint32_t kDemotionEvent = 101;

// An adaptor session's registration for the kernel driver's demotion events, with the routing service's
// demotion function (may be null) and its context. Both are set at construction and read by the
// session's notification thread.
class DemotionNotification : public qxVelmarQXFgenPlugin::nQXAPAL000::tDemotionNotification {
public:
    DemotionNotification(qxroco::DemotionFunction function, void* context)
        : function_(function), context_(context) {}

    qxroco::DemotionFunction function() const { return function_; }
    void* context() const { return context_; }

private:
    const qxroco::DemotionFunction function_;
    void* const context_;
};

// The handler of an adaptor session's notification reader: a demotion (a message of the first kind that
// names this notification, read without error) calls the demotion function with (context, 101, a fresh
// status) and releases what the function left in that status. Anything else calls nothing. The
// message's data are not used.
void dispatchDemotion(const DemotionNotification& notification,
                      qxVelmarQXFgenPlugin::nQXAPAL000::tNotificationKind kind, std::uint64_t key,
                      const nQXAPALS100::tStatus& status);

}  // namespace qxark
