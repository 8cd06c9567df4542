#pragma once

// Test controls of the IVI engine stand-in, for tests only: fixture logical names, fault injection on
// chosen engine functions and a log of engine calls. Every function is thread-safe.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ivi/ivi.h"

namespace ivitesting {

// One value of a logical name's default setup, applied by Ivi_ApplyDefaultSetup.
struct DefaultSetupEntry {
    std::string attribute;  // attribute name (any case) or identifier in decimal
    std::string channel;    // "" for an attribute of the whole session
    std::string value;      // text of the value (booleans 1/0, true/false, VI_TRUE/VI_FALSE)
};

struct LogicalName {
    std::string name;
    std::string resourceDescriptor;
    std::string driverPrefix;
    std::string optionString;  // the configured options, overridden item by item by the caller's
    bool spy = false;
    std::vector<DefaultSetupEntry> defaultSetup;
};

// Adds a logical name, replacing one of the same name (names compare without regard to case).
IVI_API void addLogicalName(const LogicalName& logicalName);
IVI_API void removeLogicalName(const std::string& name);
IVI_API void clearLogicalNames();

// The next `times` calls of the named engine function (all of them for times < 0) answer `status` and do
// nothing else. Only functions that answer a status can be faulted.
IVI_API void injectFault(const std::string& function, ViStatus status, int times = 1);
IVI_API void clearFaults();

struct CallRecord {
    std::string function;
    ViSession vi = VI_NULL;
    std::string channelName;
    ViAttr attributeId = 0;
    std::string value;  // the value a set or check passed, as text
};

// Logging is off until enabled; the log keeps every call made while it is on.
IVI_API void enableCallLog(bool enabled);
IVI_API std::vector<CallRecord> callLog();
IVI_API void clearCallLog();

// Sessions that exist now (created and not disposed).
IVI_API std::size_t openSessionCount();

// An attribute a driver added to a session (the engine's inherent attributes are not listed).
struct AddedAttribute {
    ViAttr id = 0;
    std::string name;
    ViInt32 type = 0;  // IVI_VAL_INT32 and friends
    IviAttrFlags flags = 0;
    std::string repCapName;  // "Channel" for a channel-based attribute, "" for one of the whole session
    bool hasReadCallback = false;
    bool hasWriteCallback = false;
};

// The driver's attributes of a session, in the order they were added; empty for an unknown handle.
IVI_API std::vector<AddedAttribute> addedAttributes(ViSession vi);

// Scope guards for the controls above.
class ScopedLogicalName {
public:
    explicit ScopedLogicalName(const LogicalName& logicalName) : name_(logicalName.name) {
        addLogicalName(logicalName);
    }
    ~ScopedLogicalName() { removeLogicalName(name_); }
    ScopedLogicalName(const ScopedLogicalName&) = delete;
    ScopedLogicalName& operator=(const ScopedLogicalName&) = delete;

private:
    std::string name_;
};

class ScopedCallLog {
public:
    ScopedCallLog() {
        clearCallLog();
        enableCallLog(true);
    }
    ~ScopedCallLog() {
        enableCallLog(false);
        clearCallLog();
    }
    ScopedCallLog(const ScopedCallLog&) = delete;
    ScopedCallLog& operator=(const ScopedCallLog&) = delete;
    std::vector<CallRecord> records() const { return callLog(); }
};

class ScopedFaults {
public:
    ScopedFaults() = default;
    ~ScopedFaults() { clearFaults(); }
    ScopedFaults(const ScopedFaults&) = delete;
    ScopedFaults& operator=(const ScopedFaults&) = delete;
    void inject(const std::string& function, ViStatus status, int times = 1) {
        injectFault(function, status, times);
    }
};

}  // namespace ivitesting
