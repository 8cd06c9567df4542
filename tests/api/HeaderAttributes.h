#pragma once

// The lines of the public attribute header, read once:
// "#define QXFGEN_ATTR_X 1150000 /* ViInt32, per channel, read/write */" and its words (a default and a unit
// may follow).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "foundation/constants/AttributeEnumerations.h"
#include "platform/ivi/ivi.h"

namespace qxtest {

// The values the header lists under an enumerated attribute (none for another): its lists are generated from
// the same table.
inline std::span<const std::int32_t> valuesOf(ViAttr id) {
    for (const auto& enumeration : qxVelmarQXFgenPlugin::attributeEnumerations::kEnumerations) {
        if (enumeration.id == id)
            return enumeration.values;
    }
    return {};
}

struct HeaderAttribute {
    std::string name;
    ViAttr id = 0;
    ViInt32 type = 0;
    std::string scope;  // "per channel", "per session" or "per <table> instance"
    bool sameOnEveryChannel = false;
    std::string access;  // "read/write", "read-only" or "not supported"
    bool writable() const { return access == "read/write"; }
    bool supported() const { return access != "not supported"; }
};

inline std::ostream& operator<<(std::ostream& out, const HeaderAttribute& attribute) {
    return out << attribute.name;
}

inline ViInt32 iviTypeNamed(const std::string& name) {
    static const std::map<std::string, ViInt32> kTypes = {
        {"ViInt32", IVI_VAL_INT32},     {"ViInt64", IVI_VAL_INT64},   {"ViReal64", IVI_VAL_REAL64},
        {"ViBoolean", IVI_VAL_BOOLEAN}, {"ViString", IVI_VAL_STRING}, {"ViSession", IVI_VAL_SESSION},
    };
    const auto found = kTypes.find(name);
    return found == kTypes.end() ? 0 : found->second;
}

// Every identifier line; a line without the words fails the calling test.
inline const std::vector<HeaderAttribute>& headerAttributes() {
    static const std::vector<HeaderAttribute> attributes = [] {
        static const std::regex kLine(
            R"(^#define ([A-Z0-9_]+_ATTR_[A-Z0-9_]+) ([0-9]+) /\* (Vi[A-Za-z0-9]+), )"
            R"((per channel|per session|per [A-Za-z]+ instance)(, the same on every channel)?, )"
            R"((read/write|read-only|not supported)(, default QXFGEN_VAL_[A-Z0-9_]+)?(, [a-z][^*]*)? \*/$)");
        std::ifstream in(QX_SOURCE_DIR "/api/include/qxFgenVelmarAttributes.h");
        std::vector<HeaderAttribute> found;
        std::smatch match;
        for (std::string text; std::getline(in, text);) {
            if (!text.starts_with("#define ") || text.find("_ATTR_") == std::string::npos)
                continue;
            EXPECT_TRUE(std::regex_match(text, match, kLine)) << "a line without the words: " << text;
            if (!match.empty())
                found.push_back({match[1], static_cast<ViAttr>(std::stoul(match[2])), iviTypeNamed(match[3]),
                                 match[4], match[5].matched, match[6]});
        }
        EXPECT_GT(found.size(), 200u) << "the header was not read";
        return found;
    }();
    return attributes;
}

// The repeated capability of a line's scope ("MarkerEvents"), "" for a channel or the session.
inline std::string repeatedCapabilityOf(const HeaderAttribute& line) {
    if (!line.scope.ends_with(" instance"))
        return "";
    return line.scope.substr(4, line.scope.size() - 4 - std::string(" instance").size());
}

// The name a line's scope is read and written on: channel "0", the session, or the first instance.
inline std::string scopeName(ViSession vi, const HeaderAttribute& line) {
    if (line.scope == "per channel")
        return "0";
    if (line.scope == "per session")
        return "";
    const std::string table = repeatedCapabilityOf(line);
    ViConstString name = nullptr;
    EXPECT_EQ(Ivi_GetNthRepCapName(vi, table.c_str(), 1, &name), VI_SUCCESS) << table;
    return name ? name : "";
}

}  // namespace qxtest
