#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>

// A plain, non-recursive mutex that records its holder and stops the process when its holder locks it
// again (a broken lock, which would otherwise deadlock). Any thread may lock; only the holder unlocks.
class CQXMutex {
public:
    CQXMutex();
    virtual ~CQXMutex();
    CQXMutex(const CQXMutex&) = delete;
    CQXMutex& operator=(const CQXMutex&) = delete;

    void lock();
    void unlock();

private:
    struct LockRecord {
        std::int32_t locked = 0;
        pthread_t owner = 0;
        pthread_mutex_t mutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
    };

    std::unique_ptr<LockRecord> record_;
};

namespace CodeMart {

// Counter updates under one process-wide CQXMutex; both answer the new value.
std::int32_t interlockedIncrement(std::int32_t* counter);
std::int32_t interlockedDecrement(std::int32_t* counter);

}  // namespace CodeMart
