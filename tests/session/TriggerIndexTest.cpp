/*
 * Runs a table of selector and identifier pairs through triggerIndexFromName and checks either the
 * index returned or the code and details of the refusal. Selector 1004 gives index 0 and ignores
 * the identifier, even a null one. Selector 103 needs a script trigger name, compared without
 * regard to case, whose number plus one is the index: ScriptTrigger2 gives 3. Numbers above 3, a
 * null name and other selectors such as 5 are refused, and a null name is reported as an empty
 * string.
 */
#include <gtest/gtest.h>

#include <string>

#include "session/TriggerIndex.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

struct TriggerCase {
    std::int32_t trigger;
    const char* identifier;
    std::int32_t code;
    std::uint32_t index;  // when code is 0
    const char* entries;  // the elaboration, when code is not 0
};

const TriggerCase kCases[] = {
    {1004, "ScriptTrigger9", 0, 0, ""},
    {1004, nullptr, 0, 0, ""},
    {103, "ScriptTrigger0", 0, 1, ""},
    {103, "scripttrigger2", 0, 3, ""},
    {103, "SCRIPTTRIGGER3", 0, 4, ""},
    {103, "ScriptTrigger4", qxtest::kIviInvalidValue, 0,
     R"([{"type":"usage","usage":"kUsageTypeParameterName","value":"triggerIdentifier","value_type":"string"},)"
     R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":"ScriptTrigger4","value_type":"string"}])"},
    {103, nullptr, qxtest::kIviInvalidValue, 0,
     R"([{"type":"usage","usage":"kUsageTypeParameterName","value":"triggerIdentifier","value_type":"string"},)"
     R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":"","value_type":"string"}])"},
    {5, "ScriptTrigger0", qxtest::kIviInvalidValue, 0,
     R"([{"type":"usage","usage":"kUsageTypeParameterName","value":"triggerName","value_type":"string"},)"
     R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":5,"value_type":"int32_t"}])"},
};

TEST(TriggerIndexTest, SelectorAndScriptTriggerNameGiveTheBoardIndexOrANamedRefusal) {
    for (const TriggerCase& c : kCases) {
        // The null identifier is replaced here because appending a null char pointer to a
        // std::string is undefined.
        SCOPED_TRACE(std::to_string(c.trigger) + " " + (c.identifier ? c.identifier : "(null)"));
        // No case expects 99, so an index of 0 must really have been assigned.
        std::uint32_t index = 99;
        std::unique_ptr<qxerr::Status> failure;
        // ASSERT, since the refusal branch dereferences failure, which needs a raised error.
        ASSERT_EQ(test::raisedCode([&] { index = triggerIndexFromName(c.trigger, c.identifier); }, failure),
                  c.code);
        if (c.code == 0) {
            EXPECT_EQ(index, c.index);
        } else {
            EXPECT_EQ(qxtest::errorConstantOf(*failure), "IVI_ERROR_INVALID_VALUE");
            EXPECT_EQ(qxtest::orderedDataOf(*failure), c.entries);
        }
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
