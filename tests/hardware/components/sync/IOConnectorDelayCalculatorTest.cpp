/*
 * Checks the two parts of an output delay: a fixed connector delay chosen by product, mode, index
 * and flag, and a pipeline delay computed from a board reading. The mode picks the engine instance
 * whose reading is taken and, with it, the formula; the total is the sum of both parts. The fake
 * board logs the instances asked for, so the tests also show when the board is left alone.
 */
#include "hardware/components/sync/IOConnectorDelayCalculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qxVelmarQXFgenPlugin {
namespace {

// A board whose method 0x5D answers one reading and records the instances asked for.
class FakeBoard : public IOConnectorDelayBoardInterface {
public:
    bool hasCapability1() override { return capability1; }
    bool hasCapability2() override { return capability2; }
    std::uint32_t wfmEngineMasterInstanceId() override { return 1; }
    std::uint32_t frequencyListEngineMasterInstanceId() override { return 2; }
    PipelineDelayReading driverMethod5D(std::uint32_t instance) override {
        instances.push_back(instance);
        return reading;
    }

    bool capability1 = true;
    bool capability2 = true;
    // The raw word carries two counts, 3 in its high half and 7 in its low half, so a result shows
    // which half a formula used.
    PipelineDelayReading reading{.raw = std::uint64_t{3} << 32 | 7, .value = 2.5};
    std::vector<std::uint32_t> instances;
};

TEST(IOConnectorDelayCalculatorTest, ConnectorDelayByModelModeIndexAndFlag) {
    FakeBoard board;
    const struct {
        std::int32_t product, mode, index;
        bool flag;
        double nanoseconds;
    } cases[] = {
        {30937, 1, 0, true, 367.9},   {30937, 1, 0, false, 370.8},  {30938, 102, 3, true, 367.9},
        {30936, 2, 0, false, 394.0},  {30934, 2, 0, true, 397.1},   {30933, 0, 3, false, 374.5},
        {30933, 0, 6, false, 615.75}, {30933, 0, 0, true, 615.75},  {30933, 101, -1, true, 615.75},
        {30933, 101, 5, true, 625.5}, {30935, 0, 1, false, 609.35}, {30938, 0, 4, false, 615.5},
        {30937, 0, 2, false, 612.0},  {30937, 7, 3, true, 0.0},     {30755, 1, 0, true, 0.0},
        {30755, 0, 3, false, 0.0},
    };
    for (const auto& c : cases) {
        const IOConnectorDelayCalculator calculator(&board, c.product);
        EXPECT_DOUBLE_EQ(calculator.getConnectorDelay(c.mode, c.index, c.flag), c.nanoseconds)
            << c.product << " mode " << c.mode << " index " << c.index << " flag " << c.flag;
    }
    // Connector delays need no board call. Product 30755 and mode 7 have no entry and give 0.0
    // rather than an error.
    EXPECT_TRUE(board.instances.empty());
}

TEST(IOConnectorDelayCalculatorTest, WaveformModesUseTheWholeReadingAndSubtractTheLockstepDelay) {
    FakeBoard board;
    const IOConnectorDelayCalculator calculator(&board, 30937);
    // 25 ns + 240 ns - 1 ns = 264 ns: the reading's value counts in the first period, its high
    // word in the second, and the lockstep delay comes off.
    const double pipeline = 2.5 * 1e-8 + 3 * 8e-8 - 1e-9;
    EXPECT_DOUBLE_EQ(calculator.getPipelineDelay(2, 1e-8, 8e-8, 1e-9), pipeline);
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(1, 0, true, 1e-8, 8e-8, 1e-9), pipeline + 367.9e-9);
    EXPECT_EQ(board.instances, (std::vector<std::uint32_t>{1, 1}));
}

TEST(IOConnectorDelayCalculatorTest, FunctionModesUseTheLowWordOnTheFrequencyListEngine) {
    FakeBoard board;
    const IOConnectorDelayCalculator calculator(&board, 30933);
    // 7 * 80 ns = 560 ns. The lockstep delay of 1000 ns is passed but left out; subtracting it
    // would give -440 ns.
    EXPECT_DOUBLE_EQ(calculator.getPipelineDelay(0, 1e-8, 8e-8, 1e-6), 7 * 8e-8);
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(101, 3, false, 1e-8, 8e-8, 1e-6), 7 * 8e-8 + 374.5e-9);
    // Any other mode asks instance 0 and has no connector delay.
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(55, 3, false, 1e-8, 8e-8, 1e-6), 7 * 8e-8);
    EXPECT_EQ(board.instances, (std::vector<std::uint32_t>{2, 2, 0}));
}

TEST(IOConnectorDelayCalculatorTest, WithoutTheEngineCapabilityThereIsNoPipelineDelayAndNoKernelCall) {
    FakeBoard board;
    board.capability1 = false;
    board.capability2 = false;
    const IOConnectorDelayCalculator calculator(&board, 30937);
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(0, 3, false, 1e-8, 8e-8, 1e-9), 365.25e-9);
    // When the pipeline part drops out, the 1 ns lockstep delay goes with it, so the bare 370.8 ns
    // remains.
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(1, 0, false, 1e-8, 8e-8, 1e-9), 370.8e-9);
    EXPECT_TRUE(board.instances.empty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
