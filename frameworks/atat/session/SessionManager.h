#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <limits>
#include <locale>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "frameworks/atat/session/Session.h"

namespace atat {

// The process-wide table of sessions of one kind under handles of type Handle. The table holds one
// reference on every session it lists; handles come from a counter that starts at 1, skips 0 and the
// handles in use, and wraps after its largest value.
//
// Any thread. The recursive mutex guards the counter and the entries: addSession expects the caller to
// hold it (an open holds it for the whole construction of the session it lists); findSession and
// removeSession take it for one scan. Lookup is a linear scan in order of listing.
template <typename Handle, typename S>
class SessionManager {
public:
    using Reference = SessionReference<S>;

    SessionManager() = default;
    // A table whose first handle is `firstHandle` (to show the counter's wrap).
    explicit SessionManager(Handle firstHandle) : handleCounter_(firstHandle) {}
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;
    // Sessions still listed at unload are left alone: no board is touched while the library goes away.
    ~SessionManager() = default;

    std::recursive_mutex& mutex() { return mutex_; }

    // The handle given to the session, or 0 when the table is full or already lists a session of the
    // same name (letter case ignored). Caller holds mutex().
    Handle addSession(S& session) {
        if (entries_.size() == kFull || hasName(session.getName()))
            return 0;
        const Handle handle = handleCounter_;
        entries_.push_back({handle, &session});
        session.takeReference();
        advanceCounter();
        return handle;
    }

    // A new reference to the listed session, empty when the handle is not listed.
    Reference findSession(Handle handle) {
        std::lock_guard lock(mutex_);
        const auto entry = find(handle);
        return entry == entries_.end() ? Reference() : Reference(entry->session);
    }

    // The handles listed now, in the order they were added.
    std::vector<Handle> handles() {
        std::lock_guard lock(mutex_);
        std::vector<Handle> listed;
        listed.reserve(entries_.size());
        for (const Entry& entry : entries_)
            listed.push_back(entry.handle);
        return listed;
    }

    // Takes the entry out; answers the reference the table held, empty when the handle is not listed.
    Reference removeSession(Handle handle) {
        std::lock_guard lock(mutex_);
        const auto entry = find(handle);
        if (entry == entries_.end())
            return Reference();
        Reference taken(entry->session);
        entry->session->dropReference();
        entries_.erase(entry);
        return taken;
    }

    // Only for a child's fork handler: the child lists none of its parent's sessions and may take the mutex,
    // whoever held it at the fork. The parent's entries are left behind, not released: their sessions are
    // the parent's. Handles go on from the parent's counter, so none of them comes back in the child.
    void forgetInForkedChild() {
        new (&mutex_) std::recursive_mutex;
        new (&entries_) std::vector<Entry>;
    }

private:
    struct Entry {
        Handle handle;
        S* session;
    };

    static constexpr std::size_t kFull = std::numeric_limits<Handle>::max();

    typename std::vector<Entry>::iterator find(Handle handle) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [handle](const Entry& entry) { return entry.handle == handle; });
    }

    bool listed(Handle handle) { return find(handle) != entries_.end(); }

    static std::string upperCase(std::string text) {
        const std::locale locale;
        for (char& c : text)
            c = std::toupper(c, locale);
        return text;
    }

    bool hasName(const std::string& name) const {
        const std::string wanted = upperCase(name);
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return upperCase(entry.session->getName()) == wanted; });
    }

    void advanceCounter() {
        if (entries_.size() == kFull) {
            handleCounter_ = 0;
            return;
        }
        do {
            ++handleCounter_;
            if (handleCounter_ == 0)
                handleCounter_ = 1;
        } while (listed(handleCounter_));
    }

    std::recursive_mutex mutex_;
    Handle handleCounter_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace atat
