/*
 * Passes each service notification to the client's listener; notify calls a copy of it, so a
 * listener that setListener replaces during the call stays alive until the call returns.
 */
#include "foundation/sysapicpp/CzyNotificationHandler.h"

#include <mutex>
#include <new>

#include "foundation/sysapicpp/EnumeratorLists.h"

namespace sysapicpp {
namespace {

constexpr QXInterfaceEntry kInterfaceMap[] = {
    qxInterfaceEntry<IzySysNotificationHandler, CzyNotificationHandler>(IID_IUnknown),
    kQXInterfaceMapEnd,
};

}  // namespace

const QXInterfaceEntry* CzyNotificationHandler::interfaceMap() {
    return kInterfaceMap;
}

HRESULT CzyNotificationHandler::notify(IUnknown*, std::uint32_t changeType, IzySysEnumStringList* itemNames) {
    try {
        const NotificationListener current = listener();
        if (current)
            current(changeType, namesOf(itemNames));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

void CzyNotificationHandler::setListener(NotificationListener listener) {
    std::lock_guard<CodeMart::CqxCS> entered(listenerLock_);
    // The former listener leaves in the parameter, which is destroyed after the guard has released
    // the lock, so its destructor does not run under it.
    listener_.swap(listener);
}

NotificationListener CzyNotificationHandler::listener() const {
    std::lock_guard<CodeMart::CqxCS> entered(listenerLock_);
    return listener_;
}

}  // namespace sysapicpp
