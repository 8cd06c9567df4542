#include "platform/ivi/detail/Session.h"

#include "platform/ivi/detail/InherentAttributes.h"
#include "platform/ivi/detail/ProcessLifetime.h"

namespace iviengine {

void Session::storeInherent(ViAttr id, Value value) {
    Slot& slot = inherentSlot(id);
    slot.value = std::move(value);
    slot.valid = true;
}

void Session::indexInherentAttributes() {
    for (const auto& attribute : attributes.all()) {
        if (attribute->inherent)
            inherentSlots_.at(attribute->id - IVI_ENGINE_PUBLIC_ATTR_BASE) = &attribute->slot("");
    }
}

std::shared_ptr<Session>* SessionTable::place(ViSession handle) const {
    if (handle < kFirstHandle || handle - kFirstHandle >= byHandle_.size())
        return nullptr;
    return &byHandle_[handle - kFirstHandle];
}

std::shared_ptr<Session> SessionTable::create() {
    std::unique_lock guard(mutex_);
    const auto handle = static_cast<ViSession>(kFirstHandle + byHandle_.size());
    byHandle_.emplace_back();
    guard.unlock();
    auto session = std::make_shared<Session>(handle);
    addInherentAttributes(*session);
    session->indexInherentAttributes();
    guard.lock();
    *place(handle) = session;
    ++live_;
    return session;
}

std::shared_ptr<Session> SessionTable::find(ViSession handle) const {
    std::lock_guard guard(mutex_);
    const std::shared_ptr<Session>* found = place(handle);
    return found ? *found : nullptr;
}

std::shared_ptr<Session> SessionTable::remove(ViSession handle) {
    std::lock_guard guard(mutex_);
    std::shared_ptr<Session>* found = place(handle);
    if (!found || !*found)
        return nullptr;
    --live_;
    return std::move(*found);
}

std::size_t SessionTable::size() const {
    std::lock_guard guard(mutex_);
    return live_;
}

SessionTable& sessions() {
    return processLifetime<SessionTable>();
}

SessionRef::SessionRef(ViSession handle) : session_(SessionLock::heldByThisThread(handle)) {
    if (session_)
        return;
    keepAlive_ = sessions().find(handle);
    session_ = keepAlive_.get();
}

std::shared_ptr<Session> sharedSession(ViSession handle) {
    if (Session* held = SessionLock::heldByThisThread(handle))
        return held->shared_from_this();
    return sessions().find(handle);
}

}  // namespace iviengine
