/*
 * Runs a VelmarLockstepExpert for channel 1 of a two-channel session, with the board and the sync
 * engine mocked. The expert is created by build rather than with the fixture, so a test can first
 * prepare nodes or switch off Lockstep support. The usual order is build, set desired values, call
 * verify, and then read coerced attributes, routing nodes or calls to the sync engine. An error
 * raised by verify is kept in failure for closer inspection.
 */
#include "experts/components/lockstep/VelmarLockstepExpert.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "experts/attributes/VelmarAttributeSet.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "hardware/components/sync/SyncInterface.h"
#include "tests/experts/FixtureBoard.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/hardware/components/engine/MasterInstanceEngine.h"
#include "tests/support/MockHardware.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::ReturnRef;

// Not channel 0, so a value that lands on the wrong channel is noticed; the routing test checks
// that channel 0 stays empty.
constexpr std::uint32_t kLockstepChannel = 1;
// Handed to the expert as the session's own handle. A trigger whose master attribute is set to
// this number therefore has this session as its master.
constexpr std::uint32_t kSessionHandle = 0x77;

class MockSyncEngine : public SyncInterface {
public:
    MOCK_METHOD(void, configureLockstepDivisor, (std::uint32_t, std::uint32_t), (override));
    MOCK_METHOD(std::uint32_t, lockstepDivisor, (), (const, override));
    MOCK_METHOD(void, lockstepStep1, (), (override));
    MOCK_METHOD(void, lockstepStep2, (), (override));
    MOCK_METHOD(void, lockstepStep3, (), (override));
    MOCK_METHOD(double, measureLockstepTime, (std::uint32_t), (override));
    MOCK_METHOD(void, adjustLockstepDelay, (std::uint32_t, std::uint32_t), (override));
};

// A two-channel session's Lockstep attributes and nodes, the Lockstep channel being channel 1, on a
// board named "Dev1" whose readConnectorDelay reads zero and whose engines have no pipeline capability.
class VelmarLockstepExpertTest : public test::SessionFixture {
protected:
    VelmarLockstepExpertTest() {
        // Reads the flag at the time of the call, so clearing supportsLockstep before build
        // affects the expert's constructor as well as later calls.
        ON_CALL(board, hasCapability5()).WillByDefault([this] { return supportsLockstep; });
        ON_CALL(board, getSyncEngine()).WillByDefault(ReturnRef(syncEngine));
        // The two name builders give different shapes: StartTrigger becomes /Dev1/StartTrigger
        // here, and /Dev1/1/StartTrigger for channel 1 below. The expected strings thus show which
        // one the expert used.
        ON_CALL(board, qualifyTerminalName(_)).WillByDefault([](const std::string& name) {
            return "/Dev1/" + name;
        });
        ON_CALL(board, buildInstanceTerminalName(_, _))
            .WillByDefault([](std::uint32_t channel, const std::string& name) {
                return "/Dev1/" + std::to_string(channel) + "/" + name;
            });
    }

    // The generation, output and routing arguments all belong to the Lockstep channel, while the
    // settings objects cover both channels. The product code selects the connector delays.
    void build(std::int32_t productCode = 30937) {
        expert = std::make_unique<VelmarLockstepExpert>(LockstepExpertCollaborators{
            tree, defaultsRoot, board, lockstep.engine, constants, syncMasterTriggerConfig,
            *set.generation[kLockstepChannel], set.channels[kLockstepChannel]->output, featureNodes,
            *settingsNodes.routing[kLockstepChannel], set.lockstep, settings, settingsNodes, kSessionHandle,
            productCode, committedDelay});
    }

    template <typename T>
    midt::DependencyAttribute<T>& common(std::uint32_t id) {
        return set.lockstep.common.node<T>(id);
    }
    template <typename T>
    static T coerced(midt::DependencyAttribute<T>& attribute) {
        return attribute.recruitCoercedReader().getCoerced();
    }
    // Resolves the session tree first and the default attributes second. If the tree raises, the
    // defaults are not checked in that call.
    std::int32_t verify() {
        return test::raisedCode(
            [&] {
                tree.resolve();
                defaultsRoot.resolve();
            },
            failure);
    }

    test::FixtureBoard fixture;
    // Declared before set, whose initialiser passes it to the fixture's defaults.
    std::string bitfilePath;
    std::vector<std::int32_t> channelNumbers{0, 1};
    VelmarAttributeSet set{registry,
                           catalogue,
                           fixture.channelCount(),
                           channelNumbers,
                           kScriptTriggerNames,
                           kMarkerNames,
                           kPowerEnableTerminals,
                           fixture.defaults(bitfilePath)};
    VelmarDeviceConstants constants{fixture.record()};
    midt::Dependency defaultsRoot{"Default attributes verification root node."};
    midt::IntermediateNode<std::uint8_t> syncMasterTriggerConfig{"lockstepSyncMasterTriggerConfig"};
    ChannelFeatureNodes featureNodes{static_cast<std::int32_t>(kLockstepChannel)};
    HardwareSettings settings{{0, 1}};
    // Built over settings and so declared after it; a test can look at either the nodes or the
    // plain settings behind them.
    HardwareSettingsNodes settingsNodes{settings};
    LockstepCommittedDelay committedDelay;
    test::MasterInstanceEngine lockstep{kLockstepChannel};
    NiceMock<testing::MockHardware> board;
    NiceMock<MockSyncEngine> syncEngine;
    bool supportsLockstep = true;
    // Declared after the objects that build passes to it, so it is destroyed before them.
    std::unique_ptr<VelmarLockstepExpert> expert;
    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(VelmarLockstepExpertTest, ABoardWithoutLockstepStillMirrorsPinsAndEnforces) {
    supportsLockstep = false;
    // This node and the start trigger attribute are seeded with nonzero values, so the zeros read
    // after build must be the expert's work and not leftovers.
    syncMasterTriggerConfig.setCoerced(0xFF);
    set.lockstep.startTrigger.node<int>(attributeId::kLockstepStartTriggerCoerced)
        .recruitErrorInfo()
        .setDesired(5);
    build();
    EXPECT_EQ(syncMasterTriggerConfig.getCoerced(), 0);
    EXPECT_EQ(coerced(set.lockstep.startTrigger.node<int>(attributeId::kLockstepStartTriggerCoerced)), 0);
    ASSERT_EQ(verify(), 0);

    // The read-only attributes follow the board's constants, not their creation defaults.
    EXPECT_EQ(coerced(common<unsigned int>(attributeId::kLockstepAdcToFpgaRatio)), 4u);
    EXPECT_EQ(coerced(common<unsigned int>(attributeId::kLockstepDivisorMinimum)), 4u);
    EXPECT_EQ(coerced(common<unsigned int>(attributeId::kLockstepDivisorMaximum)), 5000000u);
    EXPECT_FALSE(coerced(common<bool>(attributeId::kLockstepMultipleTimebaseAdjustmentRequired)));
    EXPECT_DOUBLE_EQ(coerced(common<double>(attributeId::kLockstepFineAdjustmentPeriod)), 1e-9);
    EXPECT_DOUBLE_EQ(coerced(common<double>(attributeId::kLockstepTimebaseRate)), 250e6);
    EXPECT_EQ(coerced(common<std::string>(attributeId::kLockstepClock10TerminalName)), "PXI_Clk");
    EXPECT_EQ(coerced(common<std::string>(attributeId::kLockstepSampleClockTimebaseSource)), "OnboardClock");

    // Without Lockstep no builder routes or qualifies anything, and there is no connector delay.
    EXPECT_EQ(
        coerced(set.lockstep.startTrigger.node<std::string>(attributeId::kLockstepStartTriggerTerminal)), "");
    // Not even the model's table value is returned without Lockstep, although the product code is
    // one that has delays.
    EXPECT_EQ(expert->computeIOConnectorDelay(), 0.0);
}

TEST_F(VelmarLockstepExpertTest, TheDefaultAttributesAreEnforced) {
    build();
    ASSERT_EQ(verify(), 0);
    auto& pinned = set.lockstep.defaults.node<unsigned int>(attributeId::kLockstepPinned8848);
    // One above the accepted value, which shows that the comparison is exact: 50331648 passes and
    // 50331649 does not.
    pinned.recruitErrorInfo().setDesired(50331649);
    EXPECT_EQ(verify(), qxtest::kIviInvalidValue);
    pinned.recruitErrorInfo().setDesired(50331648);
    EXPECT_EQ(verify(), 0);
    // The first attribute is back at its accepted value by now, so the failure below belongs to
    // this one.
    set.lockstep.defaults.node<int>(attributeId::kLockstepPinned12237).recruitErrorInfo().setDesired(3);
    EXPECT_EQ(verify(), qxtest::kIviInvalidValue);
}

TEST_F(VelmarLockstepExpertTest, TheCommittedDutyCyclesGoToTheSyncEngine) {
    build();
    ASSERT_EQ(verify(), 0);
    // The expectation must be in place before the call it covers. With the defaults the two
    // arguments add up to a divisor of 4, the minimum the board allows.
    EXPECT_CALL(syncEngine, configureLockstepDivisor(1, 3));
    expert->configureSyncEngine();

    common<unsigned int>(attributeId::kLockstepDivisor).recruitErrorInfo().setDesired(10);
    common<double>(attributeId::kLockstepDutyRatio).recruitErrorInfo().setDesired(0.5);
    // The changed values have to be verified again before configureSyncEngine can use them.
    ASSERT_EQ(verify(), 0);
    // A divisor of 10 at a ratio of 0.5 splits into 5 and 5. The earlier expectation still stands,
    // but its arguments differ, so this call cannot be counted against it.
    EXPECT_CALL(syncEngine, configureLockstepDivisor(5, 5));
    expert->configureSyncEngine();
}

TEST_F(VelmarLockstepExpertTest, TerminalsAreRoutedAndQualifiedOnTheLockstepChannel) {
    build();
    common<std::string>(attributeId::kLockstepSyncPulseSource).recruitErrorInfo().setDesired("PXI_Trig1");
    common<std::string>(attributeId::kLockstepSyncPulseOutputTerminal)
        .recruitErrorInfo()
        .setDesired("PXI_Trig2");
    common<std::string>(attributeId::kLockstepOutputTerminal).recruitErrorInfo().setDesired("PXI_Trig3");
    ASSERT_EQ(verify(), 0);
    const ChannelRoutingTerminalsNodes& routing = *settingsNodes.routing[kLockstepChannel];
    // Routed terminals keep the name the user gave, without a device prefix; the coerced terminal
    // attributes further down are the qualified ones.
    EXPECT_EQ(routing.syncPulseSourceTerminal.getCoerced(), "PXI_Trig1");
    EXPECT_EQ(routing.syncPulseOutputTerminal.getCoerced(), "PXI_Trig2");
    EXPECT_EQ(routing.lockstepOutputTerminal.getCoerced(), "PXI_Trig3");
    // The neighbouring channel must stay untouched, because the expert was given the routing nodes
    // of channel 1.
    EXPECT_EQ(settingsNodes.routing[0]->syncPulseSourceTerminal.getCoerced(), "");

    EXPECT_EQ(
        coerced(set.lockstep.startTrigger.node<std::string>(attributeId::kLockstepStartTriggerTerminal)),
        "/Dev1/1/StartTrigger");
    EXPECT_EQ(coerced(set.lockstep.scriptTriggers[2]->node<std::string>(
                  attributeId::kLockstepScriptTriggerTerminal)),
              "/Dev1/1/ScriptTrigger2");
    // This terminal belongs to the device and not to a channel, so its name has no channel number.
    EXPECT_EQ(coerced(common<std::string>(attributeId::kLockstepSyncPulseExportedTerminal)),
              "/Dev1/Clock10Pulse");
}

TEST_F(VelmarLockstepExpertTest, LockstepBuildersTakePartInVerification) {
    build();
    set.lockstep.startTrigger.node<unsigned int>(attributeId::kLockstepStartTriggerMaster)
        .recruitErrorInfo()
        .setDesired(kSessionHandle);
    set.lockstep.scriptTriggers[1]
        ->node<unsigned int>(attributeId::kLockstepScriptTriggerMaster)
        .recruitErrorInfo()
        .setDesired(kSessionHandle);
    ASSERT_EQ(verify(), 0);
    // Two bits, 0x01 and 0x04, for the two triggers given this session as master. The script
    // triggers left alone add nothing.
    EXPECT_EQ(syncMasterTriggerConfig.getCoerced(), 0x05);
    EXPECT_NE(settings.lockstepStartTriggerSyncSettings.flag, 0);
    EXPECT_EQ(coerced(common<unsigned long>(attributeId::kLockstepWholeTimebaseRate)), 250000000u);

    // Not among the accepted sources, so verification fails and the error detail lists the
    // possible values as None and PXI_Clk.
    common<std::string>(attributeId::kLockstepSyncPulseClockSource)
        .recruitErrorInfo()
        .setDesired("PXI_Trig0");
    EXPECT_EQ(verify(), qxtest::kErrorInvalidAttributeValue);
    EXPECT_NE(
        qxtest::orderedDataOf(*failure).find(R"("usage":"kUsageTypePossibleValues","value":"None,PXI_Clk")"),
        std::string::npos);
}

TEST_F(VelmarLockstepExpertTest, TheConnectorDelayFollowsTheLockstepChannelsCurrentValues) {
    build(30937);
    ASSERT_EQ(verify(), 0);
    // Arbitrary mode with the digital filter (the defaults): the model's flag-true delay.
    EXPECT_DOUBLE_EQ(expert->computeIOConnectorDelay(), 367.9e-9);

    set.generation[kLockstepChannel]
        ->node<OutputMode>(attributeId::kOutputMode)
        .recruitErrorInfo()
        .setDesired(OutputMode::kOutputFunc);
    // Together with function mode this selects the delay for waveform type 3. There is no further
    // call to verify, so the changed result shows that the delay is worked out from the values as
    // they stand at the call.
    featureNodes.stdFunc.stdFuncWfmType.setCoerced(static_cast<WfmType>(3));
    EXPECT_DOUBLE_EQ(expert->computeIOConnectorDelay(), 365.25e-9);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
