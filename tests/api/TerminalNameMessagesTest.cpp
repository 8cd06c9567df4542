// The terminal and clock-source names a refusal shows are those the public header lists: the names the
// driver makes of the IVI class's clock source values, and the names it offers as the valid ones.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/constants/AttributeIds.h"
#include "tests/api/LoadedPlugin.h"

namespace terminalNameMessagesTest {

using namespace qxVelmarQXFgenPlugin::attributeId;

std::set<std::string> namesTheHeaderLists() {
    static const std::regex kDefinition(R"re(^#define QXFGEN_VAL_[A-Z0-9_]+_STR "([^"]*)"$)re");
    std::ifstream in(QX_SOURCE_DIR "/api/include/qxFgenVelmarAttributes.h");
    std::set<std::string> names;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, match, kDefinition))
            names.insert(match[1].str());
    }
    return names;
}

// The names of the text's "Invalid Value:" and "Valid Values:" lines.
std::vector<std::string> shownNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string key : {"Invalid Value: ", "Valid Values: "}) {
            if (!line.starts_with(key))
                continue;
            std::istringstream items(line.substr(key.size()));
            for (std::string item; std::getline(items, item, ',');) {
                item.erase(0, item.find_first_not_of(' '));
                if (!item.empty())
                    names.push_back(item);
            }
        }
    }
    return names;
}

// A write the commit then refuses for a clock source name.
struct Provocation {
    const char* what;
    std::function<ViStatus(ViSession)> write;
};

Provocation updateClockSource(ViInt32 value) {
    return {"update clock source", [value](ViSession vi) {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", kUpdateClockSource, value);
            }};
}

Provocation iviReferenceClockSource(ViInt32 value) {
    return {"IVI reference clock source", [value](ViSession vi) {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", kRefClockSource, value);
            }};
}

using TerminalNameMessagesTest = qxtest::PluginSessionTest;

TEST_F(TerminalNameMessagesTest, ARefusalShowsOnlyTerminalNamesThePublicHeaderLists) {
    const std::set<std::string> listed = namesTheHeaderLists();
    std::vector<Provocation> provocations;
    for (const ViInt32 value : {1, 131, 141, 147, 1010, 1202, 1203})
        provocations.push_back(updateClockSource(value));
    for (const ViInt32 value : {101, 118, 141, 1010, 1200, 1202, 1203})
        provocations.push_back(iviReferenceClockSource(value));
    provocations.push_back({"reference clock source", [](ViSession session) {
                                return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                                    session, "", kReferenceClockSource, "Bogus");
                            }});
    std::size_t shown = 0;
    for (const Provocation& provocation : provocations) {
        ViStatus code = VI_SUCCESS;
        const ViStatus write = provocation.write(vi);
        const ViStatus commit = write < VI_SUCCESS ? write : QX_PLUGIN(qxFgenVelmar_Commit)(vi);
        const std::string text = qxtest::errorText(vi, code);
        SCOPED_TRACE(std::string(provocation.what) + ": " + text);
        ASSERT_LT(commit, VI_SUCCESS);
        for (const std::string& name : shownNames(text)) {
            if (name != "Bogus") {
                EXPECT_TRUE(listed.count(name)) << name;
            }
            ++shown;
        }
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), VI_SUCCESS);
    }
    EXPECT_GT(shown, provocations.size());
}

}  // namespace terminalNameMessagesTest
