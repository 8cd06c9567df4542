/*
 * Filters one message from the notification reader and, if it is this session's demotion, calls
 * the service's function, letting no exception out.
 */
#include "qxarkra/DemotionNotification.h"

#include "foundation/qxerr/Status.h"

namespace qxark {

void dispatchDemotion(const DemotionNotification& notification,
                      qxVelmarQXFgenPlugin::nQXAPAL000::tNotificationKind kind, std::uint64_t key,
                      const nQXAPALS100::tStatus& status) {
    using qxVelmarQXFgenPlugin::nQXAPAL000::tNotificationKind;
    if (status.isFatal() || kind != tNotificationKind::kFirst || key != notification.key() ||
        !notification.function())
        return;
    // Nothing reads this status after the call, so an error the function reports in it goes no
    // further.
    qxerr::Status callbackStatus;
    try {
        notification.function()(notification.context(), kDemotionEvent, &callbackStatus);
    } catch (...) {
        // The service's function must not end the session's notification thread.
    }
}

}  // namespace qxark
