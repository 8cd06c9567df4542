#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ivi/IviTesting.h"
#include "platform/ivi/ivi.h"

namespace ivitest {

// An engine session for one test, disposed at the end of the scope.
class EngineSession {
public:
    explicit EngineSession(const char* options = "") {
        EXPECT_EQ(Ivi_SpecificDriverNew("qxFgen", options, &vi_), VI_SUCCESS) << options;
    }
    ~EngineSession() {
        if (vi_ != VI_NULL)
            Ivi_Dispose(vi_);
    }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
    operator ViSession() const { return vi_; }

private:
    ViSession vi_ = VI_NULL;
};

// The driver side of attributes registered with callbacks: its own value, default and authorship per
// (channel, attribute), and the order in which the engine called in. One per test, reached by the plain
// callback functions through `current`.
struct DriverModel {
    struct Entry {
        ViInt32 value = 0;
        ViInt32 defaultValue = 0;
        bool setByUser = false;
    };

    std::map<std::pair<std::string, ViAttr>, Entry> entries;
    std::vector<std::string> calls;  // "check 0 5", "coerce 0 5", "write 0 6", "read 0", "reset 0"
    ViStatus checkStatus = VI_SUCCESS;
    ViInt32 coerceAdd = 0;
    ViStatus writeStatus = VI_SUCCESS;
    ViStatus readStatus = VI_SUCCESS;

    static DriverModel* current;

    DriverModel() { current = this; }
    ~DriverModel() { current = nullptr; }
    Entry& at(ViConstString channel, ViAttr id) { return entries[{channel ? channel : "", id}]; }
    void note(const std::string& what, ViConstString channel, const std::string& value = "") {
        calls.push_back(what + " " + (channel ? channel : "") + (value.empty() ? "" : " " + value));
    }
};

ViStatus driverRead(ViSession, ViSession, ViConstString channel, ViAttr id, ViInt32* value);
ViStatus driverWrite(ViSession, ViSession, ViConstString channel, ViAttr id, ViInt32 value);
ViStatus driverCheck(ViSession, ViConstString channel, ViAttr id, ViInt32 value);
ViStatus driverCoerce(ViSession, ViConstString channel, ViAttr id, ViInt32 value, ViInt32* coerced);
ViStatus driverReset(ViSession, ViSession, ViConstString channel, ViAttr id);

// A string attribute whose read callback hands a fixed text to the engine.
ViStatus readText(ViSession vi, ViSession, ViConstString, ViAttr id, ViConstString);
extern std::string textToRead;

constexpr ViAttr kChannelAttr = IVI_SPECIFIC_PUBLIC_ATTR_BASE + 1;
constexpr ViAttr kSessionAttr = IVI_SPECIFIC_PUBLIC_ATTR_BASE + 2;
// The flag word the driver plug-in registers its per-channel attributes with.
constexpr IviAttrFlags kDriverChannelFlags = 0xC4A0;

// Registers kChannelAttr on channels "0,1" with the driver model behind it, as the plug-in does:
// placeholder default 0 and the driver's flags.
void addDriverAttribute(ViSession vi, ViAttr id = kChannelAttr, IviAttrFlags flags = kDriverChannelFlags);

}  // namespace ivitest
