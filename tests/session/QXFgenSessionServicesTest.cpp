/*
 * Checks the session calls that lie beside the state machine: software triggers, attribute resets
 * and lookups, computed attributes, and services passed on to the board. The fixture builds a
 * session with the recording expert, and tests compare the raised code, the details kept in the
 * failure status, and the log shared by board and expert. Several tests first move the session
 * with commit or initiate, because the outcome of a trigger or a reset depends on the state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/constants/AttributeIds.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The literal does not fit a signed 32-bit integer, so the cast gives the negative code
// -1074098045.
constexpr std::int32_t kTaskNotRunning = static_cast<std::int32_t>(0xBFFA9083);
constexpr std::uint32_t kSampleClockDelay = attributeId::kInternalLockstepDelay;

class SessionServicesTest : public test::SessionFixture {
protected:
    SessionServicesTest() { build(); }

    // Returns the code that the body raised and leaves the full status in failure, so the error
    // name and ordered data can be read straight afterwards.
    template <typename Body>
    std::int32_t raised(Body&& body) {
        return test::raisedCode(body, failure);
    }

    iattr::PublicAPIAttributeInterface<double>& doubleAttribute(std::uint32_t id) {
        return findPublicAPIAttribute<double>(session->attributeRegistry(), id, "");
    }

    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(SessionServicesTest, ASoftwareTriggerReachesTheBoardOnlyWhileGenerating) {
    // The session has not been initiated, so the state is refused. The text "anything" draws no
    // complaint, which shows that the identifier does not matter for trigger 1004.
    EXPECT_EQ(raised([&] { session->sendSoftwareEdgeTrigger(1004, "anything"); }), kTaskNotRunning);
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "qxzyl::kErrorCannotPerformOpWhenTaskNotRunning");
    EXPECT_EQ(qxtest::orderedDataOf(*failure), "");
    session->initiate();
    // Drops the entries made by initiate, so that the check below sees the two triggers alone.
    log.clear();
    session->sendSoftwareEdgeTrigger(103, "scripttrigger2");
    session->sendSoftwareEdgeTrigger(1004, nullptr);
    // The lower-case "scripttrigger2" is accepted and reaches the board as 3, while 1004 reaches
    // it as 0 even with a null identifier.
    EXPECT_THAT(log, ElementsAre("sendSoftwareTrigger 3", "sendSoftwareTrigger 0"));
}

// The session is not generating here, so both errors would apply; getting the invalid value proves
// the order of the two checks.
TEST_F(SessionServicesTest, ABadTriggerIsReportedBeforeTheStateIsChecked) {
    EXPECT_EQ(raised([&] { session->sendSoftwareEdgeTrigger(103, "ScriptTrigger4"); }),
              qxtest::kIviInvalidValue);
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeParameterName","value":"triggerIdentifier","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":"ScriptTrigger4","value_type":"string"}])");
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SessionServicesTest, ResettingAllAttributesReturnsToConfiguringAndRestoresEveryDefault) {
    doubleAttribute(kSampleClockDelay).set(2e-9);
    session->commit();
    log.clear();
    session->resetAllAttributes();
    EXPECT_EQ(doubleAttribute(kSampleClockDelay).getDesired(), 0.0);
    EXPECT_EQ(state(), 1);
    // Going from committed (4) back to configuring (1) costs the board one call, even though two
    // states are stepped down.
    EXPECT_THAT(log, ElementsAre("markSettingsUnverified"));
}

// The refusal must come before any attribute is touched: the delay keeps its 2e-9 and the state
// stays 8.
TEST_F(SessionServicesTest, ResettingAllAttributesWhileRunningChangesNothing) {
    doubleAttribute(kSampleClockDelay).set(2e-9);
    session->initiate();
    EXPECT_EQ(raised([&] { session->resetAllAttributes(); }), qxtest::kErrorDeviceIsRunning);
    EXPECT_EQ(doubleAttribute(kSampleClockDelay).getDesired(), 2e-9);
    EXPECT_EQ(state(), 8);
}

TEST_F(SessionServicesTest, ResettingOneAttributeRestoresItsDefaultAndAnUnknownOneIsNotFound) {
    doubleAttribute(kSampleClockDelay).set(2e-9);
    session->resetAttribute(kSampleClockDelay, nullptr);
    EXPECT_EQ(doubleAttribute(kSampleClockDelay).getDesired(), 0.0);
    // The delay is registered for the session as a whole, so the same id is not found under
    // channel "0".
    EXPECT_EQ(raised([&] { session->resetAttribute(kSampleClockDelay, "0"); }),
              qxtest::kIviAttributeNotSupported);
    EXPECT_TRUE(session->isAttributeRegistered(kSampleClockDelay, nullptr));
    EXPECT_TRUE(session->hasAttribute(attributeId::kOutputMode, "1"));
    // The fixture has channels 0 and 1, so the per-channel output mode exists for "1" and not for
    // "2".
    EXPECT_FALSE(session->hasAttribute(attributeId::kOutputMode, "2"));
}

TEST_F(SessionServicesTest, OnlyTheConnectorDelayIsRefreshedFromTheExpert) {
    // Both attributes start from 5.0, a value the expert does not compute, so a refresh that takes
    // effect is visible as a change to 0.0.
    session->setComputedAttribute(attributeId::kLockstepIoConnectorDelay, "", 5.0);
    session->setComputedAttribute(kSampleClockDelay, "", 5.0);
    session->refreshComputedAttribute(kSampleClockDelay, "");
    EXPECT_EQ(doubleAttribute(kSampleClockDelay).get(), 5.0);
    session->refreshComputedAttribute(attributeId::kLockstepIoConnectorDelay, "");
    EXPECT_EQ(doubleAttribute(attributeId::kLockstepIoConnectorDelay).get(), session->computeWithExpert());
    EXPECT_EQ(doubleAttribute(attributeId::kLockstepIoConnectorDelay).get(), 0.0);
}

// Neither this test nor its fixture sets a period, unlike LockstepSessionFixture, which writes
// 1e-7 before each test.
TEST_F(SessionServicesTest, AZeroLockstepPeriodIsASoftwareFault) {
    EXPECT_EQ(raised([&] { session->getLockstepPeriod(); }), qxtest::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"comment","comment":"Required attributes are incorrect."}])");
}

TEST_F(SessionServicesTest, BoardChannelAndUnsupportedServices) {
    double temperature = 0.0;
    session->readCurrentTemperature(temperature);
    EXPECT_EQ(temperature, 41.5);
    EXPECT_EQ(session->getHardware().get(), board.get());
    // The cast turns the board pointer into its interface base first, so the same subobject
    // address is compared on both sides.
    EXPECT_EQ(session->getHardwareInterface().get(), static_cast<HardwareInterface*>(board.get()));
    // A null channel string selects both channels of the session.
    EXPECT_THAT(session->getChannelNumbers(nullptr), ElementsAre(0u, 1u));
    EXPECT_THAT(session->getChannelNumbers("1"), ElementsAre(1u));
    const double sample = 0.5;
    QXFgenSession& base = *session;
    // The qualified name turns off virtual dispatch, so the base class version runs even if the
    // driver session overrides it.
    EXPECT_EQ(raised([&] { base.QXFgenSession::defineUserStandardWaveform("0", 1, &sample); }),
              qxtest::kIviFunctionNotSupported);
    EXPECT_EQ(raised([&] { base.QXFgenSession::clearUserStandardWaveform("0"); }),
              qxtest::kIviFunctionNotSupported);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
