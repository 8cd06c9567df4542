#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

class tDeviceInterfaceProxy;
class tIONotificationReader;

// One notification registered with the kernel driver. The driver names it in its messages by key(): an
// opaque number unique in the process, which the reader hands back and the owner looks up, so that no
// object address ever leaves the process.
//
// Threads: registerWithDriver and acknowledge are called by the owner; the reader thread reads key(),
// proxy() and cookie() of a registered notification. The registration stores the proxy, then the
// cookie (release) before the request goes out, so a reader that sees the cookie sees the proxy too.
class tIONotification {
public:
    tIONotification();
    virtual ~tIONotification() = default;
    tIONotification(const tIONotification&) = delete;
    tIONotification& operator=(const tIONotification&) = delete;

    virtual void registerWithDriver(tIONotificationReader& reader, tDeviceInterfaceProxy& proxy,
                                    std::uint32_t cookie, nQXAPALS100::tStatus& status) = 0;
    virtual void acknowledge() = 0;

    std::uint64_t key() const { return key_; }
    tDeviceInterfaceProxy* proxy() const { return proxy_.load(std::memory_order_acquire); }
    std::uint32_t cookie() const { return cookie_.load(std::memory_order_acquire); }
    bool isRegistered() const { return registered_; }

protected:
    std::atomic<tDeviceInterfaceProxy*> proxy_{nullptr};
    std::atomic<std::uint32_t> cookie_{0};
    bool registered_ = false;

private:
    const std::uint64_t key_;
};

// The kernel driver's demotion notification, registered on a device file for a reader's socket.
class tDemotionNotification : public tIONotification {
public:
    ~tDemotionNotification() override = default;

    // Sends the registration request on the proxy's device file; a refusal records kErrorOsFault.
    void registerWithDriver(tIONotificationReader& reader, tDeviceInterfaceProxy& proxy, std::uint32_t cookie,
                            nQXAPALS100::tStatus& status) override;
    // Withdraws a registration while the device file is still open; unregistered afterwards in any case.
    void acknowledge() override;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
