// Attribute reads with a retrieval mode, across the names of a channel list.
#include "iviPlugin/session/AttributeRetrieval.h"

#include <gmock/gmock.h>

#include <cstring>

#include "foundation/constants/AttributeIds.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/iviPlugin/session/SimulatedPluginSession.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace attributeRetrievalTest {

using miivitest::thrownBy;
using ::testing::HasSubstr;

using attributeId::kOutputMode;
constexpr ViAttr kAmplitude = attributeId::kFuncAmplitude;
using attributeId::kArbRepeatCount;
using attributeId::kScriptToGenerate;

// Calls the retrieval functions on the session object itself, so a refusal arrives as an exception
// that thrownBy hands back. Tests first give channels 0 and 1 their values, then read with a
// channel string: "0" names one channel, while the empty string covers both and brings in the rule
// that their values must agree.
struct AttributeRetrievalTest : qxtest::SimulatedPluginSessionTest {
    std::shared_ptr<Session> session = qxtest::pluginSession(vi);
};

TEST_F(AttributeRetrievalTest, ChannelsThatDisagreeAreRefusedWithTheLastValueInTheOutput) {
    session->setAttributeViInt32("0", kArbRepeatCount, 2);
    session->setAttributeViInt32("1", kArbRepeatCount, 1);
    for (ViInt32 mode : {kRetrieveThroughEngine, kRetrieveFromAttribute}) {
        // Reset for each mode, so the value found after the refusal was written by that very call.
        ViInt32 value = -1;
        const qxerr::Exception error =
            thrownBy([&] { getAttributeViInt32WithOptions(*session, "", kArbRepeatCount, mode, &value); });
        EXPECT_EQ(error.code(), qxtest::kIviInvalidValue) << mode;
        EXPECT_THAT(qxtest::orderedDataOf(error.status()),
                    ::testing::AllOf(HasSubstr(R"({"type":"elaboration","usage":"kFgenTooManyAttrVals"})"),
                                     HasSubstr("Cannot resolve to a single value across contexts.")));
        // Channel 0 holds 2 and channel 1 holds 1, so the 1 here comes from the last channel read.
        // The output is written even though the call throws, and a caller can't take it as
        // untouched after a failure.
        EXPECT_EQ(value, 1) << mode;
        // With a single channel there is nothing to disagree with, so the same attribute now reads
        // as 2.
        getAttributeViInt32WithOptions(*session, "0", kArbRepeatCount, mode, &value);
        EXPECT_EQ(value, 2);
    }
}

TEST_F(AttributeRetrievalTest, RealsWithinOnePartIn10To13AgreeAndTheLastIsReturned) {
    session->setAttributeViReal64("0", kAmplitude, 1.0);
    // Doubles next to 1.0 lie about 2.2e-16 apart, so this is a distinct number, yet within the
    // tolerance. The exact comparison below therefore shows that channel 1's value is returned,
    // not channel 0's.
    session->setAttributeViReal64("1", kAmplitude, 1.0 + 1e-13);
    ViReal64 value = 0;
    getAttributeViReal64WithOptions(*session, "", kAmplitude, kRetrieveFromAttribute, &value);
    EXPECT_EQ(value, 1.0 + 1e-13);
    session->setAttributeViReal64("1", kAmplitude, 1.5);
    EXPECT_EQ(thrownBy([&] { getAttributeViReal64WithOptions(*session, "", kAmplitude, 0, &value); }).code(),
              qxtest::kIviInvalidValue);
}

TEST_F(AttributeRetrievalTest, OnlyModesZeroAndOneAreServed) {
    ViInt32 value = 0;
    // Mode 2 has an error of its own, apart from the one for modes that don't exist.
    const qxerr::Exception defaultMode =
        thrownBy([&] { getAttributeViInt32WithOptions(*session, "0", kOutputMode, 2, &value); });
    EXPECT_EQ(defaultMode.code(), qxtest::kIviFunctionNotSupported);
    EXPECT_THAT(qxtest::orderedDataOf(defaultMode.status()),
                HasSubstr("Default retrieval mode not currently supported."));
    // The neighbours of the range 0 to 2 on either side.
    for (ViInt32 mode : {3, -1}) {
        const qxerr::Exception other =
            thrownBy([&] { getAttributeViInt32WithOptions(*session, "0", kOutputMode, mode, &value); });
        EXPECT_EQ(other.code(), qxtest::kErrorInvalidAttributeValue) << mode;
        EXPECT_EQ(qxtest::errorConstantOf(other.status()), "qxzyl::kErrorInvalidAttributeValue");
        EXPECT_THAT(
            qxtest::orderedDataOf(other.status()),
            ::testing::AllOf(HasSubstr("kUsageTypeRequestedValue"), HasSubstr("kUsageTypePossibleValues")));
    }
    // Left unset, because the negative size passed below must be refused before any text is
    // delivered.
    char text[8];
    EXPECT_EQ(thrownBy([&] {
                  session->getAttributeViStringWithOptions("0", kScriptToGenerate, 0, -1, text);
              }).code(),
              qxtest::kIviInvalidParameter);
}

TEST_F(AttributeRetrievalTest, TextsFollowTheBufferConventionAndMustAgreeInFull) {
    // The two texts differ but have the same length, which the last two checks of this test depend
    // on.
    findPublicAPIAttribute<std::string>(session->driverSession().attributeRegistry(), kScriptToGenerate, "0")
        .set("alpha");
    findPublicAPIAttribute<std::string>(session->driverSession().attributeRegistry(), kScriptToGenerate, "1")
        .set("gamma");
    char text[8];
    std::memset(text, 'x', sizeof text);
    // Size 0 asks for the size needed: five characters and the terminator make 6.
    EXPECT_EQ(session->getAttributeViStringWithOptions("0", kScriptToGenerate, 1, 0, text), 6);
    EXPECT_EQ(text[0], 'x') << "size 0 writes nothing";
    // Five bytes hold four characters and the terminator, hence "alph". The result is still the
    // full size needed, 6, which tells the caller that the text was cut.
    EXPECT_EQ(session->getAttributeViStringWithOptions("0", kScriptToGenerate, 0, 5, text), 6);
    EXPECT_STREQ(text, "alph");
    // An exact fit is enough, and 0 reports that the text is complete.
    EXPECT_EQ(session->getAttributeViStringWithOptions("0", kScriptToGenerate, 1, 6, text), 0);
    EXPECT_STREQ(text, "alpha");
    // A null buffer is accepted with size 0. Both channels need 6 bytes, so the query has a single
    // answer even though the texts differ.
    EXPECT_EQ(session->getAttributeViStringWithOptions("", kScriptToGenerate, 1, 0, nullptr), 6)
        << "equal lengths pass a size query";
    // Now the texts themselves are wanted, and "alpha" against "gamma" is refused although 8 bytes
    // would hold either.
    EXPECT_EQ(
        thrownBy([&] { session->getAttributeViStringWithOptions("", kScriptToGenerate, 1, 8, text); }).code(),
        qxtest::kIviInvalidValue);
}

TEST_F(AttributeRetrievalTest, AnAttributeConfigurationIsExportedOnlyInOutputModesZeroAndOne) {
    session->setAttributeViInt32("0", kOutputMode, 1);
    session->setAttributeViInt32("1", kOutputMode, 1);
    // Passes by not throwing; an exception that escaped here would fail the test.
    session->checkExportAllowed();
    session->setAttributeViInt32("0", kOutputMode, 2);
    // Both channels are switched before the next check, so the refusal is due to mode 2 and not to
    // channels that disagree.
    session->setAttributeViInt32("1", kOutputMode, 2);
    const qxerr::Exception error = thrownBy([&] { session->checkExportAllowed(); });
    EXPECT_EQ(error.code(), qxtest::kErrorInvalidOutputMode);
    EXPECT_THAT(qxtest::orderedDataOf(error.status()), HasSubstr("kUsageTypeSupportedValues"));
}

}  // namespace attributeRetrievalTest
}  // namespace qxVelmarQXFgenPlugin
