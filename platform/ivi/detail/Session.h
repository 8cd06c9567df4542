// The IVI engine stand-in's session record (iviengine::Session).
#pragma once

#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Attribute.h"
#include "platform/ivi/detail/ErrorInfo.h"
#include "platform/ivi/detail/RepCapTables.h"
#include "platform/ivi/detail/SessionLock.h"

namespace iviengine {

// A string read or coerce callback in progress, waiting for Ivi_SetValInStringCallback.
struct StringFrame {
    ViAttr attributeId;
    std::optional<std::string> value;
};

struct CoercionRecord {
    ViAttr attributeId;
    ViInt32 type;
    std::string channel;
    std::string desired;
    std::string coerced;
    std::string text;
};

struct InstrumentError {
    ViInt32 code;
    std::string message;
};

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

// Everything the engine keeps for one session. Every member is used only under `lock`, which the engine
// holds for the whole of each call on the session.
struct Session : std::enable_shared_from_this<Session> {
    explicit Session(ViSession handle) : handle(handle) {}

    const ViSession handle;
    SessionLock lock{*this, handle};
    AttributeTable attributes;
    RepCapTables repCaps;
    ErrorInfo errorInfo;
    std::deque<CoercionRecord> coercions;
    std::deque<std::string> interchangeWarnings;
    std::deque<InstrumentError> instrumentErrors;
    std::vector<StringFrame> stringFrames;
    std::unordered_map<void*, std::unique_ptr<void, FreeDeleter>> memoryBlocks;
    std::string logicalName;
    bool needToCheckStatus = false;

    // The session-wide value of an inherent attribute the engine holds itself.
    const Value& inherentValue(ViAttr id) const { return inherentSlot(id).value; }
    bool option(ViAttr booleanAttribute) const {
        return std::get<ViBoolean>(inherentValue(booleanAttribute)) != 0;
    }
    ViSession ioSession() const { return std::get<ViSession>(inherentValue(IVI_ATTR_IO_SESSION)); }
    void storeInherent(ViAttr id, Value value);
    // Remembers where the inherent attributes keep their values; they are never deleted.
    void indexInherentAttributes();

private:
    // Inherent identifiers lie in [IVI_ENGINE_PUBLIC_ATTR_BASE, + kInherentSpan).
    static constexpr std::size_t kInherentSpan = 1000;
    Slot& inherentSlot(ViAttr id) const { return *inherentSlots_.at(id - IVI_ENGINE_PUBLIC_ATTR_BASE); }
    std::array<Slot*, kInherentSpan> inherentSlots_{};
};

// The sessions of the process by handle. Handles are never reused. Thread-safe. A child made by fork
// knows none of its parent's sessions, whose locks threads of the parent may have held at the fork: its
// table is empty, and its handles go on from its parent's.
class SessionTable {
public:
    SessionTable();
    std::shared_ptr<Session> create();
    std::shared_ptr<Session> find(ViSession handle) const;
    std::shared_ptr<Session> remove(ViSession handle);
    std::size_t size() const;

private:
    static constexpr ViSession kFirstHandle = 0x1001;
    // The place of a handle in byHandle_, which is indexed by handle - kFirstHandle; a disposed session
    // leaves its place empty. Null for a handle never given out.
    std::shared_ptr<Session>* place(ViSession handle) const;

    static void holdForFork();
    static void releaseAfterFork();
    static void forgetInForkedChild();

    mutable std::mutex mutex_;
    // Handles given out before byHandle_'s first place: those of the parent, in a child made by fork.
    ViSession inherited_ = 0;
    mutable std::vector<std::shared_ptr<Session>> byHandle_;
    std::size_t live_ = 0;
};

SessionTable& sessions();

// A session found for one call: through the lock the calling thread holds, without the table's mutex,
// else from the table and kept alive by the reference. Empty for an unknown handle.
class SessionRef {
public:
    explicit SessionRef(ViSession handle);
    explicit operator bool() const { return session_ != nullptr; }
    Session& operator*() const { return *session_; }
    Session* operator->() const { return session_; }

private:
    Session* session_;
    std::shared_ptr<Session> keepAlive_;
};

// A reference to the session of handle, null for an unknown one. A session whose lock the calling thread
// holds stays in the table until that thread disposes of it, so it is found without the table's mutex.
std::shared_ptr<Session> sharedSession(ViSession handle);

}  // namespace iviengine
