/*
 * Covers the list that owns the builders and two factories whose builders do their work when the
 * tree is resolved. The list test watches destruction through a log, and the factory tests add a
 * builder, resolve the tree and look at the raised status or the output node.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "builders/utilities/BuilderFactories.h"
#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/DefaultAttribute.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;

// Records its own destruction. The log is held by reference and must outlive the builder, which is
// why the test declares it outside the scope of the list.
class LoggingBuilder : public midt::BuilderInterface {
public:
    LoggingBuilder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    ~LoggingBuilder() override { log_.push_back(name_); }
    void resolve() override {}

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(BuilderListTest, DeletesItsBuildersInTheOrderTheyWereAddedAndRefusesANullOne) {
    std::vector<std::string> deleted;
    {
        BuilderList list;
        list.add(std::make_unique<LoggingBuilder>("first", deleted));
        list.add(std::make_unique<LoggingBuilder>("second", deleted));
        // A null builder is refused before it is stored, so the size stays at 2.
        EXPECT_THROW(list.add(nullptr), std::invalid_argument);
        EXPECT_EQ(list.size(), 2u);
    }
    EXPECT_THAT(deleted, ElementsAre("first", "second"));
}

class BuilderFactoriesTest : public test::SessionFixture {};

TEST_F(BuilderFactoriesTest, ADefaultEnforcerRefusesAnotherValueOfAChannelAttribute) {
    // Declared before the list, so the enforcer is destroyed before the attribute it refers to. As
    // a channel attribute it also adds a channel name entry to the error.
    DefaultAttribute<bool> attribute(channel0, attributeId::kDigitalPatternEnabled, false);
    BuilderList list;
    list.add(makeDefaultEnforcerBuilder<bool>(tree, attribute, qxtest::kErrorDefaultOnly));
    // The default value passes; only the second resolve, after the change to true, may throw.
    tree.resolve();
    // Setting the value raises nothing by itself, because the enforcer compares it with the
    // default during resolve.
    attribute.recruitErrorInfo().setDesired(true);
    qxerr::Status caught;
    qxtest::expectThrows([&] { tree.resolve(); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorDefaultOnly);
    EXPECT_THAT(
        qxtest::orderedDataOf(caught),
        testing::Eq(
            R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150101,"value_type":"uint32_t"},)"
            R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
            R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":true,"value_type":"bool"},)"
            R"({"type":"usage","usage":"kUsageTypeValidValues","value":false,"value_type":"bool"}])"));
}

TEST_F(BuilderFactoriesTest, AUnaryFunctionBuilderCopiesItsInputUnchanged) {
    midt::IntermediateNode<std::string> input("input");
    midt::IntermediateNode<std::string> output("output");
    input.setCoerced("PXI_Trig0");
    BuilderList list;
    list.add(makeUnaryFunctionBuilder<std::string>(tree, input, output));
    // Only the input has been given a value; the copy into the output happens here.
    tree.resolve();
    EXPECT_EQ(output.getCoerced(), "PXI_Trig0");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
