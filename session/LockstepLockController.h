#pragma once

#include <cstdint>

#include "hardware/components/sync/ajel/AJELTypes.h"

namespace qxVelmarQXFgenPlugin {

// The exported functions that take and release the IVI session lock of a session, as the synchronisation
// library's lock callbacks call them (with a null callerHasLock). The driver API installs its exports;
// until something is installed no lock can be taken. Their types are ViStatus (ViSession, ViBoolean*).
struct SessionLockFunctions {
    using Function = std::int32_t (*)(std::uint32_t vi, std::uint16_t* callerHasLock);
    Function lock = nullptr;
    Function unlock = nullptr;
};

// Any thread; the functions are read once per callback.
void setSessionLockFunctions(const SessionLockFunctions& functions);

// The lock callback; its context is the session's IVI handle. Handle 0 (a session without one) takes no
// lock. *locked tells the library whether to unlock later: true only when the lock call answered a
// non-negative status, so the library never releases a lock that was not taken. Nothing is called when
// the status is null or already holds an error. The lock call's result enters the status by precedence.
void lockstepLockSession(void* session, bool* locked, qxajel_Status* status);
// The unlock callback: releases the lock unless the handle is 0 or the status already holds an error.
void lockstepUnlockSession(void* session, qxajel_Status* status);

// The lock and unlock callbacks as the table that the session's synchronisation client hands over.
class LockstepLockController {
public:
    using LockFunction = void (*)(void* session, bool* locked, qxajel_Status* status);
    using UnlockFunction = void (*)(void* session, qxajel_Status* status);

    LockstepLockController(LockFunction lock, UnlockFunction unlock) : lock_(lock), unlock_(unlock) {}
    virtual ~LockstepLockController() = default;

    ajelch::AJELLockFunctions functions() const { return ajelch::AJELLockFunctions{lock_, unlock_}; }

private:
    LockFunction lock_;
    UnlockFunction unlock_;
};

}  // namespace qxVelmarQXFgenPlugin
