#include "platform/ivi/detail/Session.h"

#include "platform/ivi/detail/InherentAttributes.h"

namespace iviengine {

const Value& Session::inherentValue(ViAttr id) {
    return attributes.find(id)->slot("").value;
}

void Session::storeInherent(ViAttr id, Value value) {
    Slot& slot = attributes.find(id)->slot("");
    slot.value = std::move(value);
    slot.valid = true;
}

std::shared_ptr<Session> SessionTable::create() {
    std::unique_lock guard(mutex_);
    const ViSession handle = next_++;
    guard.unlock();
    auto session = std::make_shared<Session>(handle);
    addInherentAttributes(*session);
    guard.lock();
    byHandle_.emplace(handle, session);
    return session;
}

std::shared_ptr<Session> SessionTable::find(ViSession handle) const {
    std::lock_guard guard(mutex_);
    auto it = byHandle_.find(handle);
    return it == byHandle_.end() ? nullptr : it->second;
}

std::shared_ptr<Session> SessionTable::remove(ViSession handle) {
    std::lock_guard guard(mutex_);
    auto it = byHandle_.find(handle);
    if (it == byHandle_.end())
        return nullptr;
    auto session = std::move(it->second);
    byHandle_.erase(it);
    return session;
}

std::size_t SessionTable::size() const {
    std::lock_guard guard(mutex_);
    return byHandle_.size();
}

SessionTable& sessions() {
    static SessionTable table;
    return table;
}

}  // namespace iviengine
