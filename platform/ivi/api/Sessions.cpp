// Exported session functions: creation, default setup, disposal, locking, switches, status checking,
// the instrument error queue and engine memory.
#include <chrono>
#include <cstdlib>

#include "platform/ivi/detail/AttributeEngine.h"
#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/detail/ErrorMessages.h"
#include "platform/ivi/detail/LogicalNames.h"
#include "platform/ivi/detail/OptionString.h"
#include "platform/ivi/detail/RangeTables.h"
#include "platform/ivi/detail/Text.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

// What a session is made with is its default: a reset of an option gives back the value the session was made
// with, so a reset never switches a simulated session to the instrument.
void applyOptions(Session& session, const std::vector<OptionItem>& items) {
    // Items are applied in order, so when an attribute occurs twice the later item decides both
    // its value and its default.
    for (const OptionItem& item : items) {
        // The driver setup is free text and stays a string. The other options are switches, so
        // their text is converted to a boolean before it is stored.
        Value value{item.value};
        if (item.attributeId != IVI_ATTR_DRIVER_SETUP)
            parseValue(IVI_VAL_BOOLEAN, item.value, value);
        session.storeInherent(item.attributeId, value);
        session.attributes.find(item.attributeId)->defaultValue = value;
    }
}

// A session made right after its thread resolved a logical name, with the options that gave, is that name's.
void adoptResolvedLogicalName(Session& session, std::string_view optionString) {
    auto& resolved = lastResolvedLogicalName();
    // The match is on the exact text of the option string, so the same options in another order or
    // spacing do not count.
    if (resolved && resolved->optionString == optionString) {
        session.logicalName = resolved->name;
        session.storeInherent(IVI_ATTR_LOGICAL_NAME, Value{resolved->name});
        session.storeInherent(IVI_ATTR_IO_RESOURCE_DESCRIPTOR, Value{resolved->resourceDescriptor});
    }
    // Cleared whether or not it matched, so one resolution serves at most one session. A second
    // session made with the same options gets no logical name unless the name is resolved again.
    resolved.reset();
}

std::shared_ptr<Attribute> findByNameOrId(Session& session, const std::string& attribute) {
    Value id;
    // A number is tried first. If the text is a number with no such attribute, the result is null,
    // without a search by name.
    if (parseValue(IVI_VAL_SESSION, attribute, id))
        return session.attributes.find(std::get<ViSession>(id));
    for (const auto& candidate : session.attributes.all()) {
        if (equalsIgnoringCase(candidate->name, attribute))
            return candidate;
    }
    return nullptr;
}

ViStatus applyDefaultSetup(Session& session) {
    // A session without a logical name, or whose name is no longer configured, has no default
    // setup, and that counts as success.
    const auto logicalName =
        session.logicalName.empty() ? std::nullopt : logicalNames().find(session.logicalName);
    if (!logicalName)
        return VI_SUCCESS;
    ViStatus warning = VI_SUCCESS;
    // Entries are applied in their configured order and the first failure stops the loop. Entries
    // already applied keep their new values; there is no rollback.
    for (const ivitesting::DefaultSetupEntry& entry : logicalName->defaultSetup) {
        const auto attribute = findByNameOrId(session, entry.attribute);
        if (!attribute)
            return IVI_ERROR_UNKNOWN_DEFAULT_SETUP_ATTR;
        Value value;
        if (!parseValue(attribute->type, entry.value, value))
            return IVI_ERROR_INVALID_DEFAULT_SETUP_VAL;
        const ViStatus status = setAttribute(session, entry.channel.c_str(), attribute->id,
                                             IVI_VAL_DONT_MARK_AS_SET_BY_USER, attribute->type, value);
        if (status < 0)
            return status;
        // The first warning is kept while the loop goes on. Statuses 0, 5 and 7 give 5, but a
        // later negative status is returned in its place.
        if (warning == VI_SUCCESS)
            warning = status;
    }
    return warning;
}

// VI_FALSE is also the answer when the session cannot be used, so a caller cannot tell that from a
// switch that is off.
ViBoolean sessionSwitch(const char* function, ViSession vi, ViAttr option) {
    return runPassThrough(CallInfo{function, vi, nullptr, option}, VI_FALSE,
                          [&](Session& session) { return session.option(option) ? VI_TRUE : VI_FALSE; });
}

}  // namespace

extern "C" {

ViStatus Ivi_SpecificDriverNew(ViConstString specificPrefix, ViConstString optionString, ViSession* newVi) {
    return runCall(CallInfo{"Ivi_SpecificDriverNew"}, [&]() -> ViStatus {
        if (newVi == nullptr)
            return IVI_ERROR_NULL_POINTER;
        *newVi = VI_NULL;
        const std::string_view options = optionString ? optionString : "";
        std::vector<OptionItem> items;
        // Parsed before the session is created, so a malformed option string leaves no session
        // behind; *newVi is then VI_NULL.
        if (ViStatus status = parseOptionString(options, items); status < 0)
            return status;
        auto session = sessions().create();
        // The session is locked while it is being filled. The guard is declared after the session
        // pointer and so is destroyed first, which releases the lock while the session still
        // exists.
        SessionLockGuard guard(session->lock);
        applyOptions(*session, items);
        session->storeInherent(IVI_ATTR_SPECIFIC_DRIVER_PREFIX,
                               Value{std::string(specificPrefix ? specificPrefix : "")});
        // Takes the original text and not the parsed items, because that text is what the
        // remembered resolution is compared with.
        adoptResolvedLogicalName(*session, options);
        *newVi = session->handle;
        return VI_SUCCESS;
    });
}

ViStatus Ivi_ApplyDefaultSetup(ViSession vi) {
    return runOnSession(CallInfo{"Ivi_ApplyDefaultSetup", vi}, applyDefaultSetup);
}

ViStatus Ivi_GetSpecificDriverStatusDesc(ViSession vi, ViStatus statusCode, ViChar messageBuf[],
                                         const IviStringValueTableEntry additionalTable[]) {
    return runOnSession(CallInfo{"Ivi_GetSpecificDriverStatusDesc", vi}, [&](Session&) -> ViStatus {
        if (messageBuf == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // The caller's table is searched first, so its text wins over the engine's for the same
        // code. A null string ends the table, and a null table is simply skipped.
        for (auto* entry = additionalTable; entry && entry->string; ++entry) {
            if (entry->value == statusCode) {
                copyToFixedBuffer(entry->string, messageBuf, IVI_MAX_MESSAGE_BUF_SIZE);
                return VI_SUCCESS;
            }
        }
        // A text is copied for an unknown code as well; the return value then warns that the code
        // was not recognised.
        copyToFixedBuffer(errorMessage(statusCode), messageBuf, IVI_MAX_MESSAGE_BUF_SIZE);
        return knownErrorMessage(statusCode) ? VI_SUCCESS : VI_WARN_UNKNOWN_STATUS;
    });
}

ViBoolean Ivi_NeedToCheckStatus(ViSession vi) {
    return runPassThrough(CallInfo{"Ivi_NeedToCheckStatus", vi}, VI_FALSE,
                          [](Session& session) { return session.needToCheckStatus ? VI_TRUE : VI_FALSE; });
}

ViStatus Ivi_SetNeedToCheckStatus(ViSession vi, ViBoolean needToCheckStatus) {
    return runOnSession(CallInfo{"Ivi_SetNeedToCheckStatus", vi}, [&](Session& session) {
        session.needToCheckStatus = needToCheckStatus != VI_FALSE;
        return VI_SUCCESS;
    });
}

// Errors are added at the back and taken from the front, so they come out in the order they were
// queued. A null message is stored as an empty one.
ViStatus Ivi_QueueInstrSpecificError(ViSession vi, ViInt32 errorCode, ViConstString errorMessage) {
    return runOnSession(CallInfo{"Ivi_QueueInstrSpecificError", vi}, [&](Session& session) {
        session.instrumentErrors.push_back(InstrumentError{errorCode, errorMessage ? errorMessage : ""});
        return VI_SUCCESS;
    });
}

ViStatus Ivi_DequeueInstrSpecificError(ViSession vi, ViInt32* errorCode, ViChar errorMessage[]) {
    return runOnSession(CallInfo{"Ivi_DequeueInstrSpecificError", vi}, [&](Session& session) -> ViStatus {
        if (errorCode == nullptr || errorMessage == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // Copied and not referenced, because pop_front destroys the entry before its message is
        // used. An empty queue gives code 0 and success, so a loop can stop at 0;
        // Ivi_InstrSpecificErrorQueueSize tells this from a queued code of 0.
        const InstrumentError next =
            session.instrumentErrors.empty() ? InstrumentError{0, ""} : session.instrumentErrors.front();
        if (!session.instrumentErrors.empty())
            session.instrumentErrors.pop_front();
        *errorCode = next.code;
        copyToFixedBuffer(next.message, errorMessage, IVI_MAX_MESSAGE_BUF_SIZE);
        return VI_SUCCESS;
    });
}

ViStatus Ivi_ClearInstrSpecificErrorQueue(ViSession vi) {
    return runOnSession(CallInfo{"Ivi_ClearInstrSpecificErrorQueue", vi}, [](Session& session) {
        session.instrumentErrors.clear();
        return VI_SUCCESS;
    });
}

ViStatus Ivi_InstrSpecificErrorQueueSize(ViSession vi, ViInt32* queueSize) {
    return runOnSession(CallInfo{"Ivi_InstrSpecificErrorQueueSize", vi}, [&](Session& session) {
        return storeOutput(queueSize, static_cast<ViInt32>(session.instrumentErrors.size()));
    });
}

ViSession Ivi_SpecificDriverSession(ViSession vi) {
    return runPassThrough(CallInfo{"Ivi_SpecificDriverSession", vi}, ViSession{VI_NULL},
                          [](Session& session) { return session.handle; });
}

// The body has nothing to do: the checks that runOnSession makes before calling it are the
// validation.
ViStatus Ivi_ValidateSession(ViSession vi) {
    return runOnSession(CallInfo{"Ivi_ValidateSession", vi}, [](Session&) { return VI_SUCCESS; });
}

ViBoolean Ivi_SessionIsAvailable(ViSession vi) {
    return runPassThrough(CallInfo{"Ivi_SessionIsAvailable", vi}, VI_FALSE, [](Session&) { return VI_TRUE; });
}

ViStatus Ivi_Dispose(ViSession vi) {
    return runCall(CallInfo{"Ivi_Dispose", vi}, [&]() -> ViStatus {
        // This reference keeps the session alive after its removal from the table, which the guard
        // needs in order to unlock it at the end.
        auto session = sessions().find(vi);
        if (!session)
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        SessionLockGuard guard(session->lock);
        // Another thread may dispose of the session while this one waits for the lock. An unheld
        // guard or a failed removal means that happened, and the cleanup is not run twice.
        if (!guard.held() || !sessions().remove(vi))
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        // Marked while the lock is still held, so that threads waiting for it learn that the
        // session is gone; the lock functions below report that as an invalid handle.
        session->lock.markDisposed();
        // Range tables are kept by handle outside the session object, so they have to be released
        // explicitly.
        rangetables::releaseAll(vi);
        session->memoryBlocks.clear();
        return VI_SUCCESS;
    });
}

ViStatus Ivi_LockSession(ViSession vi, ViBoolean* callerHasLock) {
    return runCall(CallInfo{"Ivi_LockSession", vi}, [&]() -> ViStatus {
        const SessionRef session(vi);
        if (!session)
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        // A true flag means the caller already holds the lock, and it is not taken again. Nested
        // functions sharing one flag thus need a single unlock; with a null flag the lock is taken
        // on each call.
        if (callerHasLock && *callerHasLock)
            return VI_SUCCESS;
        if (!session->lock.lock())
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        if (callerHasLock)
            *callerHasLock = VI_TRUE;
        return VI_SUCCESS;
    });
}

ViStatus Ivi_LockSessionWithin(ViSession vi, ViInt32 timeoutMilliseconds) {
    return runCall(CallInfo{"Ivi_LockSessionWithin", vi}, [&]() -> ViStatus {
        const SessionRef session(vi);
        if (!session)
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        // Zero is allowed and sets the deadline to the present moment.
        if (timeoutMilliseconds < 0)
            return IVI_ERROR_INVALID_PARAMETER;
        // The steady clock keeps the wait correct when the system time is changed.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
        // A timeout gets its own status, so a caller can try again; a disposed session falls out
        // of the switch to the invalid-handle error.
        switch (session->lock.lockBy(deadline)) {
            case SessionLock::Outcome::held:
                return VI_SUCCESS;
            case SessionLock::Outcome::timedOut:
                return VI_ERROR_TMO;
            case SessionLock::Outcome::disposed:
                break;
        }
        return IVI_ERROR_INVALID_SESSION_HANDLE;
    });
}

ViStatus Ivi_UnlockSession(ViSession vi, ViBoolean* callerHasLock) {
    return runCall(CallInfo{"Ivi_UnlockSession", vi}, [&]() -> ViStatus {
        // Once the lock is free another thread may take it and dispose of the session before unlock has
        // returned; the reference keeps the session alive until then.
        const std::shared_ptr<Session> session = sharedSession(vi);
        if (!session)
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        // A false flag means there is nothing to release, which counts as success and leaves the
        // lock alone.
        if (callerHasLock && !*callerHasLock)
            return VI_SUCCESS;
        // If the unlock is refused, the caller's flag keeps its value.
        if (!session->lock.unlock())
            return VI_ERROR_SESN_NLOCKED;
        if (callerHasLock)
            *callerHasLock = VI_FALSE;
        return VI_SUCCESS;
    });
}

// VI_NULL is the fallback here, since the return value has no room for a status.
ViSession Ivi_IOSession(ViSession vi) {
    return runPassThrough(CallInfo{"Ivi_IOSession", vi}, ViSession{VI_NULL},
                          [](Session& session) { return session.ioSession(); });
}

ViBoolean Ivi_RangeChecking(ViSession vi) {
    return sessionSwitch("Ivi_RangeChecking", vi, IVI_ATTR_RANGE_CHECK);
}
ViBoolean Ivi_QueryInstrStatus(ViSession vi) {
    return sessionSwitch("Ivi_QueryInstrStatus", vi, IVI_ATTR_QUERY_INSTRUMENT_STATUS);
}
ViBoolean Ivi_Simulating(ViSession vi) {
    return sessionSwitch("Ivi_Simulating", vi, IVI_ATTR_SIMULATE);
}
ViBoolean Ivi_UseSpecificSimulation(ViSession vi) {
    return sessionSwitch("Ivi_UseSpecificSimulation", vi, IVI_ATTR_USE_SPECIFIC_SIMULATION);
}
ViBoolean Ivi_Spying(ViSession vi) {
    return sessionSwitch("Ivi_Spying", vi, IVI_ATTR_SPY);
}
ViBoolean Ivi_InterchangeCheck(ViSession vi) {
    return sessionSwitch("Ivi_InterchangeCheck", vi, IVI_ATTR_INTERCHANGE_CHECK);
}

ViStatus Ivi_Alloc(ViSession vi, ViInt32 memBlockSize, ViAddr* memBlockPtr) {
    return runOnSession(CallInfo{"Ivi_Alloc", vi}, [&](Session& session) -> ViStatus {
        if (memBlockPtr == nullptr)
            return IVI_ERROR_NULL_POINTER;
        if (memBlockSize <= 0)
            return IVI_ERROR_INVALID_PARAMETER;
        // calloc gives zero-filled memory, and the deleter pairs it with free. Until the block is
        // in the session's map, this pointer owns it.
        std::unique_ptr<void, FreeDeleter> block(std::calloc(static_cast<std::size_t>(memBlockSize), 1));
        if (!block)
            return IVI_ERROR_OUT_OF_MEMORY;
        *memBlockPtr = block.get();
        // Keyed by the block's address so that Ivi_Free can find it; the map owns the block until
        // it is freed or the session is disposed of.
        session.memoryBlocks.emplace(block.get(), std::move(block));
        return VI_SUCCESS;
    });
}

ViStatus Ivi_Free(ViSession vi, ViAddr memBlockPtr) {
    return runOnSession(CallInfo{"Ivi_Free", vi}, [&](Session& session) {
        // Erasing the entry frees the block. An address from another session, one already freed or
        // one inside a block is not a key and is refused without being dereferenced.
        return session.memoryBlocks.erase(memBlockPtr) == 1 ? VI_SUCCESS : IVI_ERROR_UNKNOWN_MEMORY_PTR;
    });
}

// Pointers that Ivi_Alloc gave out for this session become invalid at once; its range tables are
// not affected.
ViStatus Ivi_FreeAll(ViSession vi) {
    return runOnSession(CallInfo{"Ivi_FreeAll", vi}, [](Session& session) {
        session.memoryBlocks.clear();
        return VI_SUCCESS;
    });
}

}  // extern "C"
