// The IVI engine stand-in's session record (iviengine::Session).
#pragma once

#include <cstdlib>
#include <deque>
#include <map>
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
struct Session {
    explicit Session(ViSession handle) : handle(handle) {}

    const ViSession handle;
    SessionLock lock;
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
    const Value& inherentValue(ViAttr id);
    bool option(ViAttr booleanAttribute) { return std::get<ViBoolean>(inherentValue(booleanAttribute)) != 0; }
    ViSession ioSession() { return std::get<ViSession>(inherentValue(IVI_ATTR_IO_SESSION)); }
    void storeInherent(ViAttr id, Value value);
};

// The sessions of the process by handle. Handles are never reused. Thread-safe.
class SessionTable {
public:
    std::shared_ptr<Session> create();
    std::shared_ptr<Session> find(ViSession handle) const;
    std::shared_ptr<Session> remove(ViSession handle);
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::map<ViSession, std::shared_ptr<Session>> byHandle_;
    ViSession next_ = 0x1001;
};

SessionTable& sessions();

}  // namespace iviengine
