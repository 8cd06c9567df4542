// The public attribute header's line of every identifier, held against what the driver answers: the type
// and scope it names, whether a read and a write of the current value are taken, and whether the channels
// of a session may hold different values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/api/AttributeValues.h"
#include "tests/api/HeaderAttributeLines.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace attributeHeaderAccessTest {

using qxtest::HeaderLine;
using qxtest::headerLines;

// The name a line's scope is read and written on: channel "0", the session, or the first instance.
std::string scopeName(ViSession vi, const HeaderLine& line) {
    if (line.scope == "per channel")
        return "0";
    if (line.scope == "per session")
        return "";
    const std::string table = qxtest::repeatedCapabilityOf(line);
    ViConstString name = nullptr;
    EXPECT_EQ(Ivi_GetNthRepCapName(vi, table.c_str(), 1, &name), VI_SUCCESS) << table;
    return name ? name : "";
}

class AttributeHeaderAccessTest : public ::testing::TestWithParam<const char*> {};

// A read may still be refused for the session's state (the streaming space of a session without a
// streaming waveform); never for the attribute's access.
TEST_P(AttributeHeaderAccessTest, EveryLineSaysWhatAReadAndAWriteOfTheCurrentValueAnswer) {
    for (const HeaderLine& line : headerLines()) {
        qxtest::ModelSession session(GetParam());
        const ViSession vi = session.vi;
        const std::string name = scopeName(vi, line);
        SCOPED_TRACE(line.name + " on \"" + name + "\"");
        const qxtest::Reading current = qxtest::readAttribute(vi, name.c_str(), line.id, line.type);
        // Where nothing could be read, a write of zero stands for one of the current value.
        const std::string value = current.status < 0 ? "0" : current.value;
        const ViStatus write = qxtest::setAttribute(vi, name.c_str(), line.id, line.type, value);
        if (line.access == "not supported") {
            EXPECT_EQ(current.status, qxtest::kIviAttributeNotSupported);
            if (line.type != IVI_VAL_INT64) {  // no export writes one
                EXPECT_EQ(write, qxtest::kIviAttributeNotSupported);
            }
            continue;
        }
        EXPECT_NE(current.status, qxtest::kIviAttributeNotSupported);
        if (current.status < 0)
            continue;
        EXPECT_EQ(write, line.access == "read-only" ? qxtest::kIviAttrNotWritable : VI_SUCCESS);
    }
}

// A user who writes back what a fresh session reads gets a session that commits: the value read is one the
// session can do.
TEST_P(AttributeHeaderAccessTest, WritingBackTheValueReadLeavesASessionThatCommits) {
    for (const HeaderLine& line : headerLines()) {
        if (line.access != "read/write")
            continue;
        qxtest::ModelSession session(GetParam());
        const ViSession vi = session.vi;
        const std::string name = scopeName(vi, line);
        SCOPED_TRACE(line.name + " on \"" + name + "\"");
        const qxtest::Reading current = qxtest::readAttribute(vi, name.c_str(), line.id, line.type);
        if (current.status < 0)
            continue;
        ASSERT_EQ(qxtest::setAttribute(vi, name.c_str(), line.id, line.type, current.value), VI_SUCCESS);
        ViStatus code = VI_SUCCESS;
        EXPECT_EQ(qxtest::commit(vi), VI_SUCCESS) << qxtest::errorText(vi, code);
    }
}

// On two channels: a value written on channel "1" alone is committed, unless the line says the channels
// must agree; then the commit refuses it until channel "0" holds it too.
TEST(AttributeHeaderChannels, OnlyTheAttributesWhoseLineSaysSoMustBeTheSameOnEveryChannel) {
    for (const HeaderLine& line : headerLines()) {
        if (line.scope != "per channel" || line.access != "read/write")
            continue;
        SCOPED_TRACE(line.name);
        qxtest::ModelSession session("6634 (2CH)");
        const ViSession vi = session.vi;
        const qxtest::Reading fresh = qxtest::readAttribute(vi, "0", line.id, line.type);
        ASSERT_EQ(fresh.status, VI_SUCCESS);
        bool refusedUntilBothAgree = false;
        for (const std::string& value : qxtest::candidateValues(line.type, fresh)) {
            if (qxtest::setAttribute(vi, "1", line.id, line.type, value) != VI_SUCCESS)
                continue;
            const ViStatus oneChannel = QX_PLUGIN(qxFgenVelmar_Commit)(vi);
            ASSERT_EQ(qxtest::setAttribute(vi, "0", line.id, line.type, value), VI_SUCCESS);
            const ViStatus bothChannels = QX_PLUGIN(qxFgenVelmar_Commit)(vi);
            if (oneChannel == qxtest::kErrorInvalidOutputMode && bothChannels == VI_SUCCESS)
                refusedUntilBothAgree = true;
            ASSERT_EQ(qxtest::setAttribute(vi, "", line.id, line.type, fresh.value), VI_SUCCESS);
            QX_PLUGIN(qxFgenVelmar_Commit)(vi);
        }
        EXPECT_EQ(refusedUntilBothAgree, line.sameOnEveryChannel);
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, AttributeHeaderAccessTest,
                         ::testing::Values("6634 (1CH)", "6634 (2CH)"));

}  // namespace attributeHeaderAccessTest
