#include "builders/components/freqlist/FrequencyListSelectionEnforcerBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "foundation/constants/AttributeIds.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class FrequencyListSelectionEnforcerBuilderTest : public BuilderFixture {
protected:
    std::int32_t createList() {
        return table.create({1e3}, {1e-3}, static_cast<std::int32_t>(WfmType::kSine))->first;
    }

    FixtureAttribute<OutputMode> outputMode{registry, attributeId::kOutputMode, "0", OutputMode::kOutputArb};
    FixtureAttribute<int> freqListHandle{registry, attributeId::kFreqListHandle, "0", -1};
    FrequencyListTable table{
        std::make_shared<midt::DependencyEnabled>("Frequency list table dependency node.")};
    FrequencyListSelectionEnforcerBuilder builder{tree, outputMode, freqListHandle, table};

    // What the commit raises; the resolve, which reads run, raises nothing.
    Refusal commitOf() {
        EXPECT_EQ(resolveTree().code, 0);
        return refusalOf([&] { builder.refuseModeWithoutList(); });
    }
};

// Frequency-list mode with a handle that selects no list is refused by the commit naming the output mode and
// the handle, each with its value; a trial of either attribute refuses with the same entries.
TEST_F(FrequencyListSelectionEnforcerBuilderTest, FrequencyListModeNeedsTheListItsHandleSelects) {
    const Refusal checkedMode = refusalOf([&] {
        builder.checkTrial({attributeId::kOutputMode, "0"}, static_cast<double>(OutputMode::kOutputFreqList));
    });
    EXPECT_EQ(commitOf().code, 0);
    outputMode.set(OutputMode::kOutputFreqList);
    const Refusal refusal = commitOf();
    EXPECT_EQ(refusal.code, qxtest::kErrorInvalidFrequencyList);
    EXPECT_THAT(refusal.entries, testing::HasSubstr(attributeEntries(attributeId::kOutputMode, "0")));
    EXPECT_THAT(refusal.entries,
                testing::HasSubstr(uint32Entry("kUsageTypeConflictingAttr", attributeId::kFreqListHandle)));
    EXPECT_THAT(refusal.entries, testing::HasSubstr(R"("value":-1)"));
    EXPECT_EQ(checkedMode.entries, refusal.entries);

    const std::int32_t handle = createList();
    EXPECT_EQ(commitOf().code, 0);
    const Refusal checkedHandle = refusalOf([&] {
        builder.checkTrial({attributeId::kFreqListHandle, "0"}, handle + 1.0);
    });
    EXPECT_EQ(checkedHandle.code, qxtest::kErrorInvalidFrequencyList);
    freqListHandle.set(handle + 1);
    EXPECT_EQ(commitOf().entries, checkedHandle.entries);

    // A deletion of the list selected is seen at the next commit.
    freqListHandle.set(handle);
    EXPECT_EQ(commitOf().code, 0);
    table.remove(table.find(handle));
    EXPECT_EQ(commitOf().code, qxtest::kErrorInvalidFrequencyList);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
