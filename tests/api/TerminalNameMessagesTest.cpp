// The terminal and clock-source names a refusal shows are those the public header lists: the names the
// driver makes of the IVI class's clock source values, or those values' own names, and the names it offers
// as the valid ones. Every
// attribute naming a terminal takes the names of its kind of terminal and refuses any other, on the write
// or the commit as its kind refuses, and through a check beforehand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace terminalNameMessagesTest {

using namespace qxVelmarQXFgenPlugin::attributeId;

// The terminal names, and the value names an integer attribute's refusal shows.
std::set<std::string> namesTheHeaderLists() {
    // The custom raw-string delimiter is needed because the pattern itself contains a closing
    // parenthesis followed by a quote. Group 1 is the text between the quotes, so a line defining
    // a _STR macro as "PFI0" yields PFI0, and an empty pair of quotes yields an empty name.
    static const std::regex kTerminal(R"re(^#define QXFGEN_VAL_[A-Z0-9_]+_STR "([^"]*)"$)re");
    // Here group 1 is the macro's own name, not its number, because that name is what a refusal of
    // an integer value prints.
    static const std::regex kValue(R"re(^#define (QXFGEN_VAL_[A-Z0-9_]+) -?[0-9]+$)re");
    // If the header cannot be opened, the loop below reads nothing and the set stays empty, so the
    // test fails on the first driver-made name instead of passing unnoticed.
    std::ifstream in(QX_SOURCE_DIR "/api/include/qxFgenVelmarAttributes.h");
    std::set<std::string> names;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        // The whole line must match, and no line can match both patterns, since one needs a quoted
        // value and the other a decimal number. The match object therefore holds the group of
        // whichever pattern succeeded.
        if (std::regex_match(line, match, kTerminal) || std::regex_match(line, match, kValue))
            names.insert(match[1].str());
    }
    return names;
}

// The names of the text's "Invalid Value:" and "Valid Values:" lines.
std::vector<std::string> shownNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A key counts only at the very start of a line, so the same words in the middle of a
        // sentence contribute no names.
        for (const std::string key : {"Invalid Value: ", "Valid Values: "}) {
            if (!line.starts_with(key))
                continue;
            std::istringstream items(line.substr(key.size()));
            for (std::string item; std::getline(items, item, ',');) {
                // "A, B" splits into "A" and " B", and this drops the leading space. For an item
                // of spaces only, the search returns npos, the erase empties the item and the next
                // check skips it.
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
    // Labels the trace of a failing case.
    const char* what;
    std::function<ViStatus(ViSession)> write;
};

// The value is captured by copy because the returned function runs after this call has ended.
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

// Each provocation runs on the same session: write, commit if the write was taken, read the text,
// compare its names with the header's, then reset.
TEST_F(TerminalNameMessagesTest, ARefusalShowsOnlyTerminalNamesThePublicHeaderLists) {
    const std::set<std::string> listed = namesTheHeaderLists();
    std::vector<Provocation> provocations;
    for (const ViInt32 value : {1, 131, 141, 147, 1010, 1202, 1203})
        provocations.push_back(updateClockSource(value));
    for (const ViInt32 value : {101, 118, 141, 1010, 1200, 1202, 1203})
        provocations.push_back(iviReferenceClockSource(value));
    // A string attribute takes free text, so this case brings in a name that is the caller's own;
    // the loop below has to exempt it.
    provocations.push_back({"reference clock source", [](ViSession session) {
                                return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                                    session, "", kReferenceClockSource, "Bogus");
                            }});
    std::size_t shown = 0;
    for (const Provocation& provocation : provocations) {
        ViStatus code = VI_SUCCESS;
        const ViStatus write = provocation.write(vi);
        // Negative statuses are failures, so a write that returns success or a warning goes on to
        // the commit. Either way the result is the status of the step that refused.
        const ViStatus commit = write < VI_SUCCESS ? write : QX_PLUGIN(qxFgenVelmar_Commit)(vi);
        // The text is read straight after the refusal, before the reset at the end of the loop
        // makes another driver call.
        const std::string text = qxtest::errorText(vi, code);
        SCOPED_TRACE(std::string(provocation.what) + ": " + text);
        ASSERT_LT(commit, VI_SUCCESS);
        for (const std::string& name : shownNames(text)) {
            if (name != "Bogus") {
                // A message shows the empty name as a pair of quotes, while the header pattern
                // captures what lies between them, so the shown form is turned back before the
                // lookup.
                EXPECT_TRUE(listed.count(name == "\"\"" ? "" : name)) << name;
            }
            ++shown;
        }
        // The refused value must not stay pending, or the next provocation's commit could be
        // refused for this one's sake.
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), VI_SUCCESS);
    }
    // Guards against a vacuous pass: with 7 + 7 + 1 = 15 provocations, at least 16 names must have
    // been found in the texts. Without it, messages carrying no recognised lines would satisfy the
    // loop.
    EXPECT_GT(shown, provocations.size());
}

// The names an application gives a terminal attribute, by the public header's names.
const std::vector<std::string> kRoutedTerminals = {
    QXFGEN_VAL_NO_TERMINAL_STR, QXFGEN_VAL_PXI_TRIG0_STR, QXFGEN_VAL_PXI_TRIG1_STR, QXFGEN_VAL_PXI_TRIG2_STR,
    QXFGEN_VAL_PXI_TRIG3_STR,   QXFGEN_VAL_PXI_TRIG4_STR, QXFGEN_VAL_PXI_TRIG5_STR, QXFGEN_VAL_PXI_TRIG6_STR,
    QXFGEN_VAL_PXI_TRIG7_STR,   QXFGEN_VAL_PFI0_STR,      QXFGEN_VAL_PFI1_STR,      QXFGEN_VAL_PFI2_STR,
    QXFGEN_VAL_PFI3_STR,        QXFGEN_VAL_PFI4_STR,      QXFGEN_VAL_PFI5_STR,      QXFGEN_VAL_AUX0_PFI0_STR,
    QXFGEN_VAL_AUX0_PFI1_STR,   QXFGEN_VAL_AUX0_PFI2_STR, QXFGEN_VAL_AUX0_PFI3_STR, QXFGEN_VAL_AUX0_PFI4_STR,
    QXFGEN_VAL_AUX0_PFI5_STR,   QXFGEN_VAL_AUX0_PFI6_STR, QXFGEN_VAL_AUX0_PFI7_STR,
};
// The order matters in each of these lists: the refusal's valid names are compared with them
// element by element, and the first entry is the value written to restore the attribute.
const std::vector<std::string> kTimebaseSources = {
    QXFGEN_VAL_NO_TERMINAL_STR, QXFGEN_VAL_ONBOARD_CLOCK_STR, QXFGEN_VAL_CLK_IN_STR,
    QXFGEN_VAL_DDC_CLK_IN_STR,  QXFGEN_VAL_PXI_STAR_STR,      QXFGEN_VAL_PXI_TRIG0_STR,
    QXFGEN_VAL_PXI_TRIG1_STR,   QXFGEN_VAL_PXI_TRIG2_STR,     QXFGEN_VAL_PXI_TRIG3_STR,
    QXFGEN_VAL_PXI_TRIG4_STR,   QXFGEN_VAL_PXI_TRIG5_STR,     QXFGEN_VAL_PXI_TRIG6_STR,
    QXFGEN_VAL_PXI_TRIG7_STR,
};
const std::vector<std::string> kReferenceClockSources = {
    QXFGEN_VAL_NONE_STR,
    QXFGEN_VAL_ONBOARD_REF_CLK_STR,
    QXFGEN_VAL_ONBOARD_REFERENCE_CLK_STR,
    QXFGEN_VAL_ONBOARD_REFERENCE_CLOCK_STR,
    QXFGEN_VAL_PXI_CLK_STR,
    QXFGEN_VAL_ZEDO_CLK100_STR,
};
const std::vector<std::string> kNoTerminalOnly = {QXFGEN_VAL_NO_TERMINAL_STR};
const std::vector<std::string> kOnboardClockOnly = {QXFGEN_VAL_ONBOARD_CLOCK_STR};

// What an attribute is addressed on; instancesOf turns each kind into the channel strings passed
// to the driver.
enum class Instance { kSession, kChannel, kMarker, kScriptTrigger };

// One row of the table both table-driven tests walk. The names are held by reference, so rows of
// the same kind share one list, and a change to that list reaches them all.
struct TerminalAttribute {
    const char* name;
    ViAttr id;
    Instance instance;
    // The names taken; the first is the one a write is left at.
    const std::vector<std::string>& names;
};

// Expands to two initialisers, the name and the id. The # operator takes the argument before macro
// expansion, so traces show the attribute's symbolic name while the second use becomes its number.
#define QX_TERMINAL(id) #id, id
using enum Instance;
// A new terminal attribute needs only a row here to be covered by both the refusal test and the
// acceptance test.
const TerminalAttribute kTerminalAttributes[] = {
    {QX_TERMINAL(QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE), kSession, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE), kScriptTrigger, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL), kSession, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_EXPORTED_SCRIPT_TRIGGER_OUTPUT_TERMINAL), kScriptTrigger, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL), kSession, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL), kSession, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL), kSession, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL), kMarker, kRoutedTerminals},
    {QX_TERMINAL(IVIFGEN_ATTR_SPARSEMARKER_DESTINATION), kMarker, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_TIMEBASE_OUTPUT_TERMINAL), kSession, kRoutedTerminals},
    {QX_TERMINAL(QXFGEN_ATTR_SAMPLE_CLOCK_TIMEBASE_SOURCE), kSession, kTimebaseSources},
    {QX_TERMINAL(QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE), kSession, kReferenceClockSources},
    {QX_TERMINAL(QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE), kChannel, kOnboardClockOnly},
    {QX_TERMINAL(QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_OUTPUT_TERMINAL), kChannel, kNoTerminalOnly},
    {QX_TERMINAL(QXFGEN_ATTR_EXPORTED_REFERENCE_CLOCK_OUTPUT_TERMINAL), kSession, kNoTerminalOnly},
    {QX_TERMINAL(QXFGEN_ATTR_EXPORTED_ONBOARD_REFERENCE_CLOCK_OUTPUT_TERMINAL), kSession, kNoTerminalOnly},
    {QX_TERMINAL(QXFGEN_ATTR_DATA_MARKER_EVENT_OUTPUT_TERMINAL), kSession, kNoTerminalOnly},
    {QX_TERMINAL(QXFGEN_ATTR_SYNC_OUT_OUTPUT_TERMINAL), kChannel, kNoTerminalOnly},
    {QX_TERMINAL(QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_SOURCE), kScriptTrigger, kNoTerminalOnly},
};

// The first and the last instance of a kind on a board of `channels` channels.
std::vector<std::string> instancesOf(Instance instance, ViInt32 channels) {
    switch (instance) {
        case kSession:
            return {""};
        case kChannel:
            // With 2 channels this gives "0" and "1"; with 1 channel it gives "0" twice, which
            // only repeats the same checks.
            return {"0", std::to_string(channels - 1)};
        case kMarker:
            return {"Marker0", "Marker3"};
        case kScriptTrigger:
            return {"ScriptTrigger0", "ScriptTrigger3"};
    }
    // Reached only by a value outside the four enumerators, as each case above returns.
    return {};
}

// The names a refusal lists as valid, no terminal shown as "".
std::vector<std::string> shownAsValid(const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    for (const std::string& name : names)
        shown.push_back(name.empty() ? "\"\"" : name);
    return shown;
}

// Unlike shownNames, this reads only the first valid-values list, wherever it starts in the text,
// and keeps its order for an exact comparison.
std::vector<std::string> validNamesIn(const std::string& text) {
    static const std::string kKey = "Valid Values: ";
    const std::size_t start = text.find(kKey);
    // An absent list gives an empty result, which can equal none of the attributes' lists, as each
    // has at least one name.
    if (start == std::string::npos)
        return {};
    // The length runs from the end of the key to the line's end: for "Valid Values: A, B" and a
    // newline at 18, it is 18 - 0 - 14 = 4, the length of "A, B". With no newline, find gives npos
    // and the resulting huge count is cut by substr at the end of the text.
    std::istringstream items(text.substr(start + kKey.size(), text.find('\n', start) - start - kKey.size()));
    std::vector<std::string> names;
    for (std::string item; std::getline(items, item, ',');)
        names.push_back(item.substr(item.find_first_not_of(' ')));
    return names;
}

// Folds both steps into one status, so a caller comparing it accepts a refusal from either the
// write or the commit. The error is left for the caller to read.
ViStatus writeAndCommit(ViSession vi, const std::string& instance, ViAttr id, const std::string& name) {
    const ViStatus write =
        QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, instance.c_str(), id, name.c_str());
    return write < VI_SUCCESS ? write : QX_PLUGIN(qxFgenVelmar_Commit)(vi);
}

ViStatus check(ViSession vi, const std::string& instance, ViAttr id, const std::string& name) {
    const ViStatus status =
        QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, instance.c_str(), id, name.c_str());
    ViStatus code = VI_SUCCESS;
    // The text and code are read and dropped here, so callers judge a check by its status alone.
    qxtest::errorText(vi, code);
    return status;
}

TEST(TerminalAttributes, ANameOutsideTheAttributesNamesIsRefusedByTheCommitAndByACheckListingThem) {
    for (const char* model : qxtest::kModels) {
        const qxtest::ModelSession session(model);
        ViInt32 channels = 0;
        // The count must be known before the table is walked: left at 0, it would make the last
        // channel "-1".
        ASSERT_EQ(
            QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
            VI_SUCCESS);
        for (const TerminalAttribute& attribute : kTerminalAttributes) {
            for (const std::string& instance : instancesOf(attribute.instance, channels)) {
                SCOPED_TRACE(std::string(model) + " " + attribute.name + " on \"" + instance + "\"");
                EXPECT_EQ(check(session.vi, instance, attribute.id, "NoSuchTerminal"),
                          qxtest::kIviInvalidValue);
                EXPECT_EQ(writeAndCommit(session.vi, instance, attribute.id, "NoSuchTerminal"),
                          qxtest::kIviInvalidValue);
                ViStatus code = VI_SUCCESS;
                // Read before the restoring write below, which makes further driver calls.
                const std::string text = qxtest::errorText(session.vi, code);
                EXPECT_NE(text.find("Invalid Value: NoSuchTerminal"), std::string::npos) << text;
                EXPECT_EQ(validNamesIn(text), shownAsValid(attribute.names)) << text;
                // Puts a valid name back so that later commits in this session are not refused for
                // this attribute; if that fails, the remaining rows would mean nothing, hence the
                // assertion that ends the test.
                ASSERT_EQ(writeAndCommit(session.vi, instance, attribute.id, attribute.names.front()),
                          VI_SUCCESS);
            }
        }
    }
}

// Names compare ignoring case; an exported terminal may also be a list, and a name qualified with the
// device, as the routing takes them.
TEST(TerminalAttributes, EveryNameOfAnAttributeIsTakenInAnyCase) {
    for (const char* model : qxtest::kModels) {
        const qxtest::ModelSession session(model);
        for (const TerminalAttribute& attribute : kTerminalAttributes) {
            // Only the first instance is used, so a channel count of 1 serves for every model.
            const std::string instance = instancesOf(attribute.instance, 1).front();
            // Taken by copy because the name is lowered in place further down, while the shared
            // list is const.
            for (std::string name : attribute.names) {
                SCOPED_TRACE(std::string(model) + " " + attribute.name + " = " + name);
                EXPECT_EQ(check(session.vi, instance, attribute.id, name), VI_SUCCESS);
                EXPECT_EQ(writeAndCommit(session.vi, instance, attribute.id, name), VI_SUCCESS);
                std::transform(name.begin(), name.end(), name.begin(), ::tolower);
                EXPECT_EQ(writeAndCommit(session.vi, instance, attribute.id, name), VI_SUCCESS);
            }
            // Returns the attribute to its first name, so the last one tried is not still set
            // while the next attribute is committed.
            ASSERT_EQ(writeAndCommit(session.vi, instance, attribute.id, attribute.names.front()),
                      VI_SUCCESS);
        }
        for (const char* list : {"PFI0, PXI_Trig1", "/Dev1/PFI1", ""}) {
            SCOPED_TRACE(list);
            EXPECT_EQ(writeAndCommit(session.vi, "", QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL, list),
                      VI_SUCCESS);
            // Asked of a different attribute from the one just written, one that still holds the
            // name restored by the loop above.
            EXPECT_EQ(check(session.vi, "", QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL, list), VI_SUCCESS);
        }
        // One unknown name refuses the whole list, even though PFI0 is valid by itself.
        EXPECT_EQ(check(session.vi, "", QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL, "PFI0,NoSuchTerminal"),
                  qxtest::kIviInvalidValue);
    }
}

// The IVI start trigger source text is refused on the write, by its conversion; a check says the same.
TEST(TerminalAttributes, TheIviStartTriggerSourceIsCheckedAsItsWriteRefusesIt) {
    for (const char* model : qxtest::kModels) {
        const qxtest::ModelSession session(model);
        // The code differs from the one the table's attributes answer, which is why this attribute
        // is tested separately.
        EXPECT_EQ(check(session.vi, "", IVIFGEN_ATTR_START_TRIGGER_SOURCE, "NoSuchTerminal"),
                  qxtest::kIviValueNotSupported);
        EXPECT_EQ(writeAndCommit(session.vi, "", IVIFGEN_ATTR_START_TRIGGER_SOURCE, "NoSuchTerminal"),
                  qxtest::kIviValueNotSupported);
        // These texts are only checked, never written, so the session's start trigger is not
        // changed between them.
        for (const char* text : {"PXI_TRIG3", "External", "Software", "Immediate", ""})
            EXPECT_EQ(check(session.vi, "", IVIFGEN_ATTR_START_TRIGGER_SOURCE, text), VI_SUCCESS) << text;
    }
}

}  // namespace terminalNameMessagesTest
