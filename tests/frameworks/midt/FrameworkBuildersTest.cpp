/*
 * Exercises two builders wired under a root: one passes a node's value through a function into
 * another node, the other compares an attribute's desired value with its default and throws on a
 * mismatch. A resolve recomputes only what is marked, so the tests mark, resolve, then check the
 * value written or the mark left behind. Refusals are checked by comparing the caught status's
 * JSON elaboration as exact text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frameworks/enums/TriggerType.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/attributes/DependencyAttribute.h"
#include "frameworks/midt/builders/DefaultEnforcerBuilder.h"
#include "frameworks/midt/builders/Identity.h"
#include "frameworks/midt/builders/UnaryFunctionBuilder.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/frameworks/midt/TreeProbes.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace midt {
namespace {

using qxVelmarQXFgenPlugin::TriggerType;
using qxVelmarQXFgenPlugin::WfmType;

TEST(UnaryFunctionBuilderTest, CarriesTheInputAcrossOnlyWhenTheInputChanged) {
    Dependency root("root");
    IntermediateNode<double> input("input");
    IntermediateNode<double> output("output");
    int calls = 0;
    UnaryFunctionBuilder<double, double> builder(
        root,
        [&](double value) {
            ++calls;
            return internal::id<double>()(value);
        },
        input, output);
    input.setCoerced(2.5);
    root.resolve();
    EXPECT_EQ(output.getCoerced(), 2.5);

    input.setCoerced(4.0);
    // Marks travel from an input towards its dependents, not downwards, so marking the root leaves
    // the builder unmarked. setCoerced stored 4.0 without marking anything, hence output keeps 2.5
    // and the count stays 1.
    root.markResolveRequired();
    root.resolve();
    EXPECT_EQ(output.getCoerced(), 2.5);
    EXPECT_EQ(calls, 1);

    // The mark on the input reaches the builder and the root, so this resolve calls the function a
    // second time and writes 4.0.
    input.getDependency().markResolveRequired();
    root.resolve();
    EXPECT_EQ(output.getCoerced(), 4.0);
    EXPECT_EQ(calls, 2);
}

TEST(UnaryFunctionBuilderTest, AWaveformTypeTestWritesWhetherTheInputDiffersFromTheBoundType) {
    Dependency root("root");
    IntermediateNode<WfmType> input("stdFuncWfmType");
    IntermediateNode<bool> output("is not user");
    // bind_front fixes the left operand, so the function computes kUser != input: false for kUser,
    // true for kSine and kNoise.
    UnaryFunctionBuilder<WfmType, bool> builder(
        root, std::bind_front(std::not_equal_to<WfmType>(), WfmType::kUser), input, output);
    for (auto [type, expected] :
         {std::pair{WfmType::kUser, false}, {WfmType::kSine, true}, {WfmType::kNoise, true}}) {
        input.setCoerced(type);
        // setCoerced does not mark, so without this line the later rounds would keep the first
        // round's result.
        input.getDependency().markResolveRequired();
        root.resolve();
        EXPECT_EQ(output.getCoerced(), expected) << static_cast<int>(type);
    }
}

TEST(UnaryFunctionBuilderTest, AnEmptyFunctionFailsEveryResolveAndWritesNothing) {
    Dependency root("root");
    IntermediateNode<std::string> input("input");
    IntermediateNode<std::string> output("output");
    UnaryFunctionBuilder<std::string, std::string> builder(root, {}, input, output);
    input.setCoerced("x");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Resolving output pulls in the builder that writes it. The second attempt throws too
            // because a failed resolve leaves the marks set, so a failure is not mistaken for a
            // finished computation.
            output.resolve();
            ADD_FAILURE() << "no exception";
        } catch (const std::bad_function_call& error) {
            EXPECT_STREQ(error.what(), "call to empty boost::function");
        }
    }
    EXPECT_EQ(output.getCoerced(), "");
    EXPECT_TRUE(output.getDependency().isResolveRequired());
    EXPECT_TRUE(root.isResolveRequired());
}

// Builds one expected elaboration entry. The key gets its quotes here, while value and type are
// pasted in as raw JSON, so callers quote strings themselves: a value of 2 stays a bare number,
// and type may be a quoted name or a whole object.
std::string usage(const std::string& key, const std::string& value, const std::string& type) {
    return R"({"type":"usage","usage":")" + key + R"(","value":)" + value + R"(,"value_type":)" + type + "}";
}

// The fixture's members outlive the attributes and enforcers that the test bodies create against
// them, because those locals are destroyed first.
class DefaultEnforcerBuilderTest : public ::testing::Test {
protected:
    // The elaboration of the enforcer's refusal of `desired`.
    template <typename T>
    std::string refusal(DependencyAttribute<T>& attribute, const T& desired) {
        DefaultEnforcerBuilder<T> enforcer(root, attribute, qxtest::kIviInvalidValue);
        attribute.recruitErrorInfo().setDesired(desired);
        qxerr::Status caught;
        qxtest::expectThrows([&] { root.resolve(); }, caught);
        EXPECT_EQ(caught.code, qxtest::kIviInvalidValue);
        EXPECT_EQ(qxtest::errorConstantOf(caught), "errorCode");
        return qxtest::orderedDataOf(caught);
    }

    test::SessionRegistry registry;
    Dependency root{"Default attributes verification root node."};
};

TEST_F(DefaultEnforcerBuilderTest, ADoubleWithinTheToleranceIsAcceptedAndAnotherIsRefused) {
    DependencyAttribute<double> attribute(1150254, "0", registry, 1.0, nullptr, nullptr);
    DefaultEnforcerBuilder<double> enforcer(root, attribute, qxtest::kIviInvalidValue);
    attribute.recruitErrorInfo().setDesired(1.0 + 1e-13);
    root.resolve();

    // Setting the desired value also marks the enforcer, unlike setCoerced on a node: the root was
    // resolved just above and nothing else marks it before the next resolve.
    attribute.recruitErrorInfo().setDesired(1.001);
    qxerr::Status caught;
    qxtest::expectThrows([&] { root.resolve(); }, caught);
    EXPECT_EQ(caught.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "errorCode");
    EXPECT_EQ(qxtest::orderedDataOf(caught),
              "[" + usage("kUsageTypeAttributeIdentifier", "1150254", R"("uint32_t")") + "," +
                  usage("kUsageTypeChannelName", R"("0")", R"("string")") + "," +
                  usage("kUsageTypeInvalidValue", R"("1.001000")", R"("float")") + "," +
                  usage("kUsageTypeValidValues", R"("1.0")", R"("float")") + "]");

    attribute.recruitErrorInfo().reset();  // the user's remedy marks the enforcer again
    root.resolve();
    EXPECT_FALSE(root.isResolveRequired());
}

TEST_F(DefaultEnforcerBuilderTest, TextsDifferingOnlyInCaseAreTheDefault) {
    DependencyAttribute<std::string> attribute(1150330, nullptr, registry, "PFI0", nullptr, nullptr);
    DefaultEnforcerBuilder<std::string> enforcer(root, attribute, qxtest::kIviInvalidValue);
    attribute.recruitErrorInfo().setDesired("pfi0");
    root.resolve();
    EXPECT_FALSE(root.isResolveRequired());
}

TEST_F(DefaultEnforcerBuilderTest, AnEnumerationIsReportedWithEnumerationEntriesOfTheAttribute) {
    DependencyAttribute<TriggerType> attribute(1150280, nullptr, registry, TriggerType::kNone, nullptr,
                                               nullptr);
    const std::string entries = refusal(attribute, TriggerType::kDigitalEdge);
    // The value type of an enumeration is an object carrying the attribute's id and a comment,
    // while the value itself is its integer. With a null channel name, no channel entry follows
    // the identifier.
    const std::string enumeration =
        R"({"type":"enum","id":1150280,"comment":"Start Trigger Type","value_type":"int32_t"})";
    EXPECT_EQ(entries, "[" + usage("kUsageTypeAttributeIdentifier", "1150280", R"("uint32_t")") + "," +
                           usage("kUsageTypeInvalidValue",
                                 std::to_string(static_cast<int>(TriggerType::kDigitalEdge)), enumeration) +
                           "," +
                           usage("kUsageTypeValidValues",
                                 std::to_string(static_cast<int>(TriggerType::kNone)), enumeration) +
                           "]");
}

TEST_F(DefaultEnforcerBuilderTest, OtherTypesAreReportedAsPlainTypedValues) {
    DependencyAttribute<unsigned int> count(1150272, nullptr, registry, 4u, nullptr, nullptr);
    // Unsigned values appear as bare numbers, 2 refused against the default 4, whereas the double
    // test expects its values in quotes.
    EXPECT_EQ(refusal(count, 2u), "[" + usage("kUsageTypeAttributeIdentifier", "1150272", R"("uint32_t")") +
                                      "," + usage("kUsageTypeInvalidValue", "2", R"("uint32_t")") + "," +
                                      usage("kUsageTypeValidValues", "4", R"("uint32_t")") + "]");
}

}  // namespace
}  // namespace midt
