#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "miivi/session/ReadersWriterGate.h"
#include "platform/ivi/IviTypes.h"

namespace miivi {

void throwUnknownSession();

template <class SessionType>
class SessionRegistryInterface {
public:
    virtual ~SessionRegistryInterface() = default;
    virtual void add(ViSession handle, std::shared_ptr<SessionType> session) = 0;
    virtual void remove(ViSession handle) = 0;
    virtual std::shared_ptr<SessionType> get(ViSession handle) = 0;
    virtual std::shared_ptr<SessionType> find(ViSession handle) = 0;
    virtual std::vector<ViSession> handles() = 0;
};

// The open sessions by IVI handle. Many calls read at once; opening and closing change it alone.
// A session stays alive while a caller holds the pointer it got, even when removed meanwhile. A session's
// destructor can run inside remove and must not use the registry.
template <class SessionType>
class SessionRegistry : public SessionRegistryInterface<SessionType> {
public:
    SessionRegistry() = default;
    SessionRegistry(const SessionRegistry&) = delete;
    SessionRegistry& operator=(const SessionRegistry&) = delete;

    // A handle already present keeps its session; the new pointer is released.
    void add(ViSession handle, std::shared_ptr<SessionType> session) override {
        ReadersWriterGate::WriteGuard guard(gate_);
        const std::lock_guard changing(changing_);
        sessions_.emplace(handle, std::move(session));
    }

    void remove(ViSession handle) override {
        // Released once the gate is open again, so that the session's destructor runs outside it.
        std::shared_ptr<SessionType> removed;
        ReadersWriterGate::WriteGuard guard(gate_);
        const std::lock_guard changing(changing_);
        const auto entry = sessions_.find(handle);
        if (entry == sessions_.end())
            return;
        removed = std::move(entry->second);
        sessions_.erase(entry);
    }

    // Throws 0xBFFA1190 for an unknown handle.
    std::shared_ptr<SessionType> get(ViSession handle) override {
        ReadersWriterGate::ReadGuard guard(gate_);
        std::shared_ptr<SessionType> session = find(handle);
        if (!session)
            throwUnknownSession();
        return session;
    }

    // Empty for an unknown handle.
    std::shared_ptr<SessionType> find(ViSession handle) override {
        ReadersWriterGate::ReadGuard guard(gate_);
        auto entry = sessions_.find(handle);
        return entry == sessions_.end() ? nullptr : entry->second;
    }

    // The handles of the sessions open at the moment, in ascending order.
    std::vector<ViSession> handles() override {
        ReadersWriterGate::ReadGuard guard(gate_);
        std::vector<ViSession> open;
        for (const auto& entry : sessions_)
            open.push_back(entry.first);
        return open;
    }

    // For the fork handlers: a fork waits while the list changes, so that a child finds it whole, with its
    // parent's sessions (which refuse the child's calls as not its own); the child enters the gate whoever
    // was inside at the fork.
    void holdForFork() { changing_.lock(); }
    void releaseAfterFork() { changing_.unlock(); }
    void openGateInForkedChild() { gate_.openInForkedChild(); }

private:
    std::map<ViSession, std::shared_ptr<SessionType>> sessions_;
    // Held by a writer only while it changes sessions_, never while it waits.
    std::mutex changing_;
    ReadersWriterGate gate_;
};

}  // namespace miivi
