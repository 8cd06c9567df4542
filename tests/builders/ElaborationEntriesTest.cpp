/*
 * Checks the text of the entries that the append functions attach to a raised status. Each test
 * appends through a cursor inside entriesOf and compares the complete list, so the order of the
 * entries and the spelling of their types are fixed as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "builders/utilities/ElaborationEntries.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/enums/TerminalConfiguration.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Raises an error into a local status, lets the callback append to it through the returned
// builder, and then reads the entries back. The status has to outlive the callback because the
// entries end up in it.
template <typename Elaborate>
std::string entriesOf(Elaborate elaborate) {
    qxerr::Status status;
    elaborate(::qxerr::raiseWithContext(status, static_cast<std::int32_t>(qxtest::kIviInvalidValue),
                                        QXERR_SITE("kInvalidValue")));
    return qxtest::orderedDataOf(status);
}

TEST(ElaborationEntriesTest, EnumerationEntriesNameTheAttributeWhoseValueTheyDescribe) {
    const std::vector<TerminalConfiguration> allowed{TerminalConfiguration::kSingleEnded};
    const std::string entries = entriesOf([&](qxerr::ElaborationBuilder cursor) {
        appendEnumUsage(cursor, EnumUsage<TerminalConfiguration>{"kUsageTypeInvalidValue",
                                                                 attributeId::kTerminalConfiguration,
                                                                 static_cast<TerminalConfiguration>(302)});
        appendEnumListUsage(
            cursor, EnumListUsage<TerminalConfiguration>{"kUsageTypeValidValues",
                                                         attributeId::kTerminalConfiguration, allowed});
    });
    // Both entries must carry this same type object. Its id and comment follow from the attribute
    // id passed in, while the values stay bare numbers, 300 for kSingleEnded.
    const std::string type =
        R"({"type":"enum","id":1150365,"comment":"Terminal Configuration","value_type":"int32_t"})";
    EXPECT_EQ(entries,
              R"([{"type":"usage","usage":"kUsageTypeInvalidValue","value":302,"value_type":)" + type +
                  R"(},{"type":"usage","usage":"kUsageTypeValidValues","value":[300],"value_type":)" + type +
                  "}]");
}

TEST(ElaborationEntriesTest, ListsBooleansAndUnknownAttributesAreWrittenAsTheTranslatorReadsThem) {
    // One value for each form of the text: zero keeps a decimal place, and NaN and infinity, which
    // JSON numbers cannot express, become words. 100000000.0 becomes 100.0e6, since 100.0 times
    // ten to the sixth is the same value. All of them are written as strings.
    const std::vector<double> doubles{0.0, std::nan(""), -std::numeric_limits<double>::infinity(),
                                      100000000.0};
    // An empty list must still produce an entry with "value":[] and its full type, rather than
    // being left out.
    const std::vector<TerminalConfiguration> none;
    const std::vector<std::string> names{"a", "b"};
    const std::string entries = entriesOf([&](qxerr::ElaborationBuilder cursor) {
        appendFloatListUsage(cursor, {"kUsageTypeValidValues", doubles});
        appendBoolUsage(cursor, {"kUsageTypeInvalidValue", true});
        // 4242 stands for an attribute without a known description: the entry keeps the id and
        // says "Not Available" instead of failing.
        appendEnumListUsage(cursor,
                            EnumListUsage<TerminalConfiguration>{"kUsageTypeValidValues", 4242, none});
        appendStringListUsage(cursor, {"kUsageTypeValidChoices", names});
    });
    EXPECT_EQ(
        entries,
        R"([{"type":"usage","usage":"kUsageTypeValidValues","value":["0.0","NaN","-Infinity","100.0e6"],"value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":true,"value_type":"bool"},)"
        R"({"type":"usage","usage":"kUsageTypeValidValues","value":[],"value_type":{"type":"enum","id":4242,"comment":"Not Available","value_type":"int32_t"}},)"
        R"({"type":"usage","usage":"kUsageTypeValidChoices","value":["a","b"],"value_type":"string"}])");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
