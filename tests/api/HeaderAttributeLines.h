#pragma once

// The lines of the public attribute header, as the tests that go over every attribute it names read them.
// QX_SOURCE_DIR names the source tree.
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ivi/ivi.h"

namespace qxtest {

// "#define QXFGEN_ATTR_X 1150000 /* ViInt32, per channel, read/write */" and its words.
struct HeaderLine {
    std::string name;
    ViAttr id = 0;
    ViInt32 type = 0;
    std::string scope;
    bool sameOnEveryChannel = false;
    std::string access;
};

inline std::ostream& operator<<(std::ostream& out, const HeaderLine& line) {
    return out << line.name;
}

inline ViInt32 iviType(const std::string& name) {
    static const std::map<std::string, ViInt32> kTypes = {
        {"ViInt32", IVI_VAL_INT32},     {"ViInt64", IVI_VAL_INT64},   {"ViReal64", IVI_VAL_REAL64},
        {"ViBoolean", IVI_VAL_BOOLEAN}, {"ViString", IVI_VAL_STRING}, {"ViSession", IVI_VAL_SESSION},
    };
    const auto found = kTypes.find(name);
    return found == kTypes.end() ? 0 : found->second;
}

inline std::vector<HeaderLine> headerLines() {
    static const std::regex kLine(
        R"(^#define ([A-Z0-9_]+_ATTR_[A-Z0-9_]+) ([0-9]+) /\* (Vi[A-Za-z0-9]+), )"
        R"((per channel|per session|per [A-Za-z]+ instance)(, the same on every channel)?, )"
        R"((read/write|read-only|not supported) \*/$)");
    std::ifstream in(QX_SOURCE_DIR "/api/include/qxFgenVelmarAttributes.h");
    std::vector<HeaderLine> lines;
    std::smatch match;
    for (std::string text; std::getline(in, text);) {
        if (text.starts_with("#define ") && text.find("_ATTR_") != std::string::npos) {
            EXPECT_TRUE(std::regex_match(text, match, kLine)) << "a line without the words: " << text;
            if (match.empty())
                continue;
            lines.push_back({match[1], static_cast<ViAttr>(std::stoul(match[2])), iviType(match[3]), match[4],
                             match[5].matched, match[6]});
        }
    }
    EXPECT_GT(lines.size(), 200u) << "the header was not read";
    return lines;
}

// The repeated capability of a line's scope ("MarkerEvents"), "" for a channel or the session.
inline std::string repeatedCapabilityOf(const HeaderLine& line) {
    if (!line.scope.ends_with(" instance"))
        return "";
    return line.scope.substr(4, line.scope.size() - 4 - std::string(" instance").size());
}

}  // namespace qxtest
