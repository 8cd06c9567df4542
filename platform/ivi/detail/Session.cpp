/*
 * Hands out session handles and finds the session behind each, across threads and across fork(). A
 * handle is a slot number in byHandle_ plus an offset, and slots are not reused after remove().
 * SessionRef and sharedSession() first ask for a session this thread already holds, and turn to
 * the table only if there is none.
 */
#include "platform/ivi/detail/Session.h"

#include <pthread.h>

#include <new>

#include "platform/ivi/detail/InherentAttributes.h"
#include "platform/ivi/detail/ProcessLifetime.h"

namespace iviengine {

void Session::storeInherent(ViAttr id, Value value) {
    Slot& slot = inherentSlot(id);
    slot.value = std::move(value);
    slot.valid = true;
}

// Must run after addInherentAttributes(), since only attributes registered by then are indexed.
void Session::indexInherentAttributes() {
    for (const auto& attribute : attributes.all()) {
        if (attribute->inherent)
            inherentSlots_.at(attribute->id - IVI_ENGINE_PUBLIC_ATTR_BASE) = &attribute->slot("");
    }
}

SessionTable::SessionTable() {
    ::pthread_atfork(holdForFork, releaseAfterFork, forgetInForkedChild);
}

// Only the forking thread lives on in the child. Holding the mutex across fork() means no other
// thread can leave it locked there, or the table half changed.
void SessionTable::holdForFork() {
    sessions().mutex_.lock();
}

void SessionTable::releaseAfterFork() {
    sessions().mutex_.unlock();
}

// The parent's sessions are left behind, not released: disposing of them is the parent's.
void SessionTable::forgetInForkedChild() {
    SessionTable& table = sessions();
    // Handles go on from the parent's: after 3 slots the child starts at kFirstHandle + 3, so a
    // parent's handle is not mistaken for a new session.
    table.inherited_ += static_cast<ViSession>(table.byHandle_.size());
    // Placement new skips the old vector's destructor, which could otherwise destroy the parent's
    // sessions in the child.
    new (&table.byHandle_) std::vector<std::shared_ptr<Session>>;
    table.live_ = 0;
    table.mutex_.unlock();
}

std::shared_ptr<Session>* SessionTable::place(ViSession handle) const {
    const ViSession first = kFirstHandle + inherited_;
    if (handle < first || handle - first >= byHandle_.size())
        return nullptr;
    return &byHandle_[handle - first];
}

std::shared_ptr<Session> SessionTable::create() {
    std::unique_lock guard(mutex_);
    const auto handle = static_cast<ViSession>(kFirstHandle + inherited_ + byHandle_.size());
    // The empty slot reserves the handle while the session is built without the lock; until then
    // find() returns null for it.
    byHandle_.emplace_back();
    guard.unlock();
    auto session = std::make_shared<Session>(handle);
    addInherentAttributes(*session);
    session->indexInherentAttributes();
    // The slot is looked up afresh after locking, because another create() may have reallocated
    // the vector.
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
    // Moving out leaves the slot null, so a second remove() of the handle returns null.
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
