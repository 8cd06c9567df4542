#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/qxapal/CqxCS.h"
#include "foundation/sysapicpp/CQXComObject.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// Receives a change type and the names of the items concerned.
using NotificationListener =
    std::function<void(std::uint32_t changeType, const std::vector<std::string>& names)>;

// The object through which the service reports item changes to the client; it hands each notification
// to the listener set by the client. The service calls `notify` on any of its threads while the client
// may change the listener: the listener is guarded by a critical section and called outside it.
class CzyNotificationHandler : public CQXComObjectRootEx<CQXComMultiThreadModelNoCS>,
                               public IzySysNotificationHandler {
public:
    static const QXInterfaceEntry* interfaceMap();

    // Never lets an exception out: a failing listener answers E_FAIL (E_OUTOFMEMORY for exhausted memory).
    HRESULT notify(IUnknown* source, std::uint32_t changeType, IzySysEnumStringList* itemNames) override;

    void setListener(NotificationListener listener);

protected:
    CzyNotificationHandler() = default;
    ~CzyNotificationHandler() = default;

private:
    NotificationListener listener() const;

    mutable CodeMart::CqxCS listenerLock_;
    NotificationListener listener_;
};

using NotificationHandlerObject = CQXComObject<CzyNotificationHandler>;

}  // namespace sysapicpp
