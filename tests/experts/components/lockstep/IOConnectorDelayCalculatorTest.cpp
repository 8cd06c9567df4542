/*
 * Checks how the delay from engine to connector is put together from a reading of the board and a
 * table of values per model. A mocked board returns one fixed reading and logs the instance it was
 * asked for, so the tests can check both the arithmetic and which engine was consulted. Waveform
 * modes and function modes use different engines and different parts of the reading. Capabilities
 * decide whether the board is read at all.
 */
#include "experts/components/lockstep/IOConnectorDelayCalculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/WfmGenerationEngine.h"
#include "tests/hardware/components/engine/MasterInstanceEngine.h"
#include "tests/support/MockHardware.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::NiceMock;
using ::testing::ReturnRef;

// The two master numbers differ so that the recorded instances reveal which engine a mode used.
constexpr std::uint32_t kWfmMaster = 1;
constexpr std::uint32_t kFrequencyListMaster = 5;

// A board whose readConnectorDelay answers one reading and records the instances asked for; its engines are
// single-channel engines of a simulated board, so their master instances differ.
class IOConnectorDelayCalculatorTest : public ::testing::Test {
protected:
    IOConnectorDelayCalculatorTest() {
        // The lambdas read the members at the time of the call, so a test can clear a capability
        // or change the reading after the fixture is built.
        ON_CALL(board, hasCapability1()).WillByDefault([this] { return capability1; });
        ON_CALL(board, hasCapability2()).WillByDefault([this] { return capability2; });
        ON_CALL(board, getWfmGenerationEngine()).WillByDefault(ReturnRef(wfmEngine));
        ON_CALL(board, getFrequencyListGenerationEngine()).WillByDefault(ReturnRef(frequencyList.engine));
        ON_CALL(board, readConnectorDelay(::testing::_)).WillByDefault([this](std::uint32_t instance) {
            instances.push_back(instance);
            return reading;
        });
    }

    // The calculator is given a pointer to the fixture's board, so it must not be used after the
    // fixture is gone.
    IOConnectorDelayCalculator calculatorFor(std::int32_t productCode) { return {&board, productCode}; }

    // Comes before wfmEngine because that member's initialiser uses this one's context and the
    // address of its current member.
    test::MasterInstanceEngine frequencyList{kFrequencyListMaster};
    std::shared_ptr<midt::DependencyEnabled> node = std::make_shared<midt::DependencyEnabled>("table node");
    WfmGenerationEngine wfmEngine{
        kWfmMaster, frequencyList.context, &frequencyList.current, 0, {node, node, node}};
    NiceMock<testing::MockHardware> board;

    bool capability1 = true;
    bool capability2 = true;
    // The shift binds tighter than the bitwise or, so the high word is 3 and the low word is 7.
    // Distinct values let the tests tell which part entered a result.
    DriverMethod5DValues reading{.fixedPointBits = std::uint64_t{3} << 32 | 7, .fixedPointValue = 2.5};
    std::vector<std::uint32_t> instances;
};

TEST_F(IOConnectorDelayCalculatorTest, ConnectorDelayByModelModeIndexAndFlag) {
    // The rows cover both flags for the waveform modes, several indexes for the function modes,
    // and an unknown mode (7) and product (30755), which both give 0. For 30937 in mode 1 the flag
    // alone moves the result from 370.8 to 367.9.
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
        const IOConnectorDelayCalculator calculator = calculatorFor(c.product);
        // These values are in nanoseconds, whereas getTotalDelay works in seconds; the tests below
        // therefore add 367.9e-9 and the like.
        EXPECT_DOUBLE_EQ(calculator.getConnectorDelay(c.mode, c.index, c.flag), c.nanoseconds)
            << c.product << " mode " << c.mode << " index " << c.index << " flag " << c.flag;
    }
    // The connector delay comes from the model table alone, without asking the board.
    EXPECT_TRUE(instances.empty());
}

TEST_F(IOConnectorDelayCalculatorTest, WaveformModesUseTheWholeReadingAndSubtractTheLockstepDelay) {
    const IOConnectorDelayCalculator calculator = calculatorFor(30937);
    // The fractional value times the first period, plus the high word times the second, less the
    // lockstep delay: 25 ns + 240 ns - 1 ns = 264 ns. The total below adds the connector's 367.9
    // ns and reaches 631.9 ns.
    const double pipeline = 2.5 * 1e-8 + 3 * 8e-8 - 1e-9;
    EXPECT_DOUBLE_EQ(calculator.getPipelineDelay(2, 1e-8, 8e-8, 1e-9), pipeline);
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(1, 0, true, 1e-8, 8e-8, 1e-9), pipeline + 367.9e-9);
    EXPECT_EQ(instances, (std::vector<std::uint32_t>{kWfmMaster, kWfmMaster}));
}

TEST_F(IOConnectorDelayCalculatorTest, FunctionModesUseTheLowWordOnTheFrequencyListEngine) {
    const IOConnectorDelayCalculator calculator = calculatorFor(30933);
    // Just the low word counts: 7 * 80 ns = 560 ns. The lockstep delay of 1e-6 is not subtracted;
    // if it were, the result would be negative.
    EXPECT_DOUBLE_EQ(calculator.getPipelineDelay(0, 1e-8, 8e-8, 1e-6), 7 * 8e-8);
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(101, 3, false, 1e-8, 8e-8, 1e-6), 7 * 8e-8 + 374.5e-9);
    // Any other mode asks instance 0 and has no connector delay.
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(55, 3, false, 1e-8, 8e-8, 1e-6), 7 * 8e-8);
    EXPECT_EQ(instances, (std::vector<std::uint32_t>{kFrequencyListMaster, kFrequencyListMaster, 0}));
}

// Modes 0 and 1 are both tried because they depend on different engines. The lockstep delay of
// 1e-9 is not subtracted either, so the bare connector delay remains.
TEST_F(IOConnectorDelayCalculatorTest, WithoutTheEngineCapabilityThereIsNoPipelineDelayAndNoKernelCall) {
    capability1 = false;
    capability2 = false;
    const IOConnectorDelayCalculator calculator = calculatorFor(30937);
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(0, 3, false, 1e-8, 8e-8, 1e-9), 365.25e-9);
    EXPECT_DOUBLE_EQ(calculator.getTotalDelay(1, 0, false, 1e-8, 8e-8, 1e-9), 370.8e-9);
    EXPECT_TRUE(instances.empty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
