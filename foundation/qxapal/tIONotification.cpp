/*
 * Registers notifications with the kernel driver through a device proxy and withdraws them again.
 * Each object draws a unique key when it is built, and that key travels in the registration
 * request together with the reader's port id and the cookie. The proxy given at registration is
 * kept for the withdrawal, so it must outlive the registration.
 */
#include "foundation/qxapal/tIONotification.h"

#include <atomic>

#include "foundation/qxapal/NotificationMessage.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "foundation/qxapal/tIONotificationReader.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

// 0 is the "no notification" answer of the reader, so keys start at 1.
std::uint64_t nextKey() {
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough, since only the uniqueness of the number matters; the first key is
    // 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

tIONotification::tIONotification() : key_(nextKey()) {}

void tDemotionNotification::registerWithDriver(tIONotificationReader& reader, tDeviceInterfaceProxy& proxy,
                                               std::uint32_t cookie, nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return;
    // The reader thread may see the first notification before this thread sees the ioctl return.
    proxy_.store(&proxy, std::memory_order_release);
    cookie_.store(cookie, std::memory_order_release);
    tNotificationRegistration registration{key(), reader.portId(), cookie};
    if (proxy.requestWithArgument(kRegisterNotificationRequest,
                                  reinterpret_cast<std::uintptr_t>(&registration)) == -1) {
        // registered_ stays false after a refusal, so a later acknowledge sends nothing to the
        // driver.
        QXAPAL_SET_CODE(status, kErrorOsFault);
        return;
    }
    registered_ = true;
}

void tDemotionNotification::acknowledge() {
    tDeviceInterfaceProxy* const device = proxy();
    if (registered_ && device && device->isOpen())
        device->requestWithArgument(kAcknowledgeNotificationRequest, cookie());
    // Cleared even when no request could be sent, so a repeated acknowledge does nothing.
    registered_ = false;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
