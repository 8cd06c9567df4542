#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace CodeMart {

// Base of the CodeMart synchronisation objects.
class CqxSyncObject {
public:
    virtual ~CqxSyncObject() = default;
    virtual void set(std::uint8_t flag) { flag_ = flag; }
    virtual bool lock(std::uint32_t timeoutMilliseconds) = 0;
    virtual void unlock() = 0;

protected:
    std::uint8_t flag_ = 0;
};

// The attributes of a critical section's mutex: recursive, and priority-inheriting on a real-time
// kernel. Failures of the attribute calls are not reported (the mutex then takes the defaults).
class CriticalSectionAttributes {
public:
    explicit CriticalSectionAttributes(bool realtimeKernel);
    ~CriticalSectionAttributes();
    CriticalSectionAttributes(const CriticalSectionAttributes&) = delete;
    CriticalSectionAttributes& operator=(const CriticalSectionAttributes&) = delete;

    const pthread_mutexattr_t* get() const { return &attributes_; }

private:
    pthread_mutexattr_t attributes_;
};

// A critical section that one thread may enter several times.
//
// Threads: any thread may lock; the holder may lock again and must unlock once per lock. An unlock from
// a thread that does not hold the section is ignored.
class CqxCS : public CqxSyncObject {
public:
    static constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;

    CqxCS();
    ~CqxCS() override;
    CqxCS(const CqxCS&) = delete;
    CqxCS& operator=(const CqxCS&) = delete;

    // Enters, waiting at most the given time (kWaitForever, as -1 converts, waits without limit); true
    // when entered, and only then may the caller unlock.
    bool lock(std::uint32_t timeoutMilliseconds = kWaitForever) override;
    void unlock() override;

private:
    struct LockRecord {
        std::atomic<pthread_t> owner{0};
        pthread_mutex_t mutex;
        std::int32_t count = 0;
    };

    std::unique_ptr<LockRecord> record_;
};

}  // namespace CodeMart
