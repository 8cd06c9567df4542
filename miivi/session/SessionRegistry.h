#pragma once

#include <map>
#include <memory>
#include <new>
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
        sessions_.emplace(handle, std::move(session));
    }

    void remove(ViSession handle) override {
        ReadersWriterGate::WriteGuard guard(gate_);
        sessions_.erase(handle);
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

    // Only for a child's fork handler: the child lists none of its parent's sessions, which are left
    // behind, not released (their destructors would close the parent's boards), and enters the gate whoever
    // was inside at the fork.
    void forgetInForkedChild() {
        new (&sessions_) std::map<ViSession, std::shared_ptr<SessionType>>;
        gate_.openInForkedChild();
    }

private:
    std::map<ViSession, std::shared_ptr<SessionType>> sessions_;
    ReadersWriterGate gate_;
};

}  // namespace miivi
