// The calibration session's reference-counted base (atat::Session); not the translation session of
// foundation/qxxlator/Session.h.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

namespace atat {

// The reference-counted base of a calibration session. Any thread may take and drop references; the
// holder that drops the count to 0 destroys the session. lock/unlock guard the derived session's state for
// the body of one call; the reference count is never read or changed under that mutex.
class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    virtual ~Session();

    // The session's name, which the derived session supplies.
    virtual std::string getName() const = 0;

    // Both answer the new count; dropReference destroys the session when that count is 0.
    std::int32_t takeReference();
    std::int32_t dropReference();

    // Throws std::system_error when the mutex cannot be locked.
    void lock();
    void unlock();

    // Returns once the count is at most 1, polling every 5 ms without limit; complains on the trace after
    // every 1001 unsuccessful polls.
    void waitUntilRefCountIsOne() const;
    // The same up to the deadline: whether the count came down to at most 1 by then.
    bool waitUntilRefCountIsOne(std::chrono::steady_clock::time_point deadline) const;

private:
    std::mutex mutex_;
    std::atomic<std::int32_t> referenceCount_{0};
};

// A counted reference to a session: takes one reference while it holds the session.
template <typename S>
class SessionReference {
public:
    SessionReference() = default;
    explicit SessionReference(S* session) : session_(session) {
        if (session_)
            session_->takeReference();
    }
    SessionReference(const SessionReference& other) : SessionReference(other.session_) {}
    SessionReference(SessionReference&& other) noexcept : session_(other.session_) {
        other.session_ = nullptr;
    }
    SessionReference& operator=(SessionReference other) noexcept {
        std::swap(session_, other.session_);
        return *this;
    }
    ~SessionReference() { reset(); }

    void reset() {
        if (session_)
            std::exchange(session_, nullptr)->dropReference();
    }
    // Gives the reference up without dropping it: the session is never destroyed.
    S* release() { return std::exchange(session_, nullptr); }
    S* get() const { return session_; }
    S* operator->() const { return session_; }
    S& operator*() const { return *session_; }
    explicit operator bool() const { return session_ != nullptr; }

private:
    S* session_ = nullptr;
};

}  // namespace atat
