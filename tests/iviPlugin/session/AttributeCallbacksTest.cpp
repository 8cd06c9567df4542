// The engine's typed callbacks of the driver's attributes: every get and set reaches the attribute object,
// and every failure comes back as a status with its text in the engine's error information.
#include "iviPlugin/session/AttributeCallbacks.h"

#include <gmock/gmock.h>

#include "foundation/constants/AttributeIds.h"
#include "session/QXFgenSession.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/iviPlugin/session/SimulatedPluginSession.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace attributeCallbacksTest {

using attributeId::kOutputEnabled;
using attributeId::kOutputMode;
using attributeId::kScriptToGenerate;
using attributeId::kSerialNumber;

// Exercises the attribute callbacks from two sides. Some tests call a callback directly as the
// engine would, while others go through the engine's own Ivi_ functions, so that the callback has
// to be reached from there. What was stored is then read through the session object, and refusals
// are read from the returned status and from the error information kept under the same handle.
struct AttributeCallbacksTest : qxtest::SimulatedPluginSessionTest {
    // This initializer runs once the base class is constructed but before SetUp, so the base must
    // have opened vi in its constructor.
    std::shared_ptr<Session> session = qxtest::pluginSession(vi);
};

// A written value other than 0 and 1 is refused and the one stored stays.
TEST_F(AttributeCallbacksTest, ABooleanIsZeroOrOneAndAnyOtherValueIsRefused) {
    // Each refused value follows a valid one, so a refusal can be told from a conversion: were
    // 0xFFFF taken as true, the read after it would give 1 instead of the stored 0.
    const ViBoolean written[] = {VI_TRUE, 2, VI_FALSE, 0xFFFF};
    const ViStatus status[] = {VI_SUCCESS, qxtest::kIviInvalidValue, VI_SUCCESS, qxtest::kIviInvalidValue};
    const ViBoolean stored[] = {VI_TRUE, VI_TRUE, VI_FALSE, VI_FALSE};
    for (std::size_t i = 0; i < std::size(written); ++i) {
        EXPECT_EQ(writeCallbackViBoolean(vi, VI_NULL, "0", kOutputEnabled, written[i]), status[i]);
        // 7 is neither of the expected values, so a read that reports success without filling the
        // output fails the comparison.
        ViBoolean value = 7;
        ASSERT_EQ(readCallbackViBoolean(vi, VI_NULL, "0", kOutputEnabled, &value), VI_SUCCESS);
        EXPECT_EQ(value, stored[i]) << written[i];
    }
}

// Every write of the engine, whoever makes it, takes UTF-8 text only.
TEST_F(AttributeCallbacksTest, ATextThatIsNotUtf8IsRefusedAndTheOneStoredStays) {
    ASSERT_EQ(writeCallbackViString(vi, VI_NULL, "0", kScriptToGenerate, "kept"), VI_SUCCESS);
    // C0 AF is an overlong two-byte form of the slash, which UTF-8 forbids. The valid letters
    // around it show that the whole text is checked, and that no valid part of it is stored.
    EXPECT_EQ(writeCallbackViString(vi, VI_NULL, "0", kScriptToGenerate, "x\xC0\xAFy"),
              qxtest::kIviInvalidValue);
    EXPECT_EQ(miivitest::takeErrorInfo(vi).primary, qxtest::kIviInvalidValue);
    EXPECT_EQ(session->readAttributeString(kScriptToGenerate, "0"), "kept");
}

TEST_F(AttributeCallbacksTest, EngineGetsAndSetsReachTheAttributeObject) {
    // Written through the engine and read back from the session object, then read through the
    // engine below, so each direction is checked separately.
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "1", kOutputMode, 0, 1), VI_SUCCESS);
    EXPECT_EQ(session->readAttributeViInt32(kOutputMode, "1"), 1);
    ViInt32 mode = -1;
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "1", kOutputMode, 0, &mode), VI_SUCCESS);
    EXPECT_EQ(mode, 1) << "an enumeration read as its integer value";
    ViChar serial[32] = {};
    // The engine may answer a string read with a positive size when the buffer is too small, so
    // this only rules out errors; a truncated text would fail the comparison below.
    ASSERT_GE(Ivi_GetAttributeViString(vi, "", kSerialNumber, 0, sizeof serial, serial), 0);
    EXPECT_EQ(serial, session->readAttributeString(kSerialNumber, ""));
}

TEST_F(AttributeCallbacksTest, FailuresBecomeTheReturnedStatusAndTheStoredError) {
    // An engine session that no plug-in session belongs to: the engine can keep an error for it,
    // but the callback's lookup of the driver's session must fail.
    ivitest::EngineSession withoutPluginSession;
    ViInt32 number = 0;
    ViReal64 real = 0;
    struct Case {
        const char* what;
        // The session whose error information is read after the call; it must be the one the call
        // was made on.
        ViSession handle;
        std::function<ViStatus()> call;
        ViStatus code;
    };
    // The second case also passes a null pointer, so its code shows that the handle is checked
    // first. In the two cases of another type, the integer attribute is accessed as a real: the
    // types must match exactly and no number is converted.
    const Case cases[] = {
        {"null value pointer", vi,
         [&] { return readCallbackViInt32(vi, VI_NULL, "0", kOutputMode, nullptr); },
         qxtest::kIviNullPointer},
        {"unknown handle before the null pointer", withoutPluginSession,
         [&] { return readCallbackViInt32(withoutPluginSession, VI_NULL, "0", kOutputMode, nullptr); },
         qxtest::kIviInvalidSessionHandle},
        {"no such channel", vi, [&] { return readCallbackViInt32(vi, VI_NULL, "7", kOutputMode, &number); },
         qxtest::kIviAttributeNotSupported},
        {"another type", vi, [&] { return readCallbackViReal64(vi, VI_NULL, "0", kOutputMode, &real); },
         qxtest::kIviTypesDoNotMatch},
        {"write of another type", vi,
         [&] { return writeCallbackViReal64(vi, VI_NULL, "0", kOutputMode, 1.0); },
         qxtest::kIviTypesDoNotMatch},
        {"null text", vi, [&] { return writeCallbackViString(vi, VI_NULL, "0", kScriptToGenerate, nullptr); },
         qxtest::kIviCannotRecover},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.code) << c.what;
        // Read straight after its call, so that each stored error is compared before the next case
        // can replace it.
        EXPECT_EQ(miivitest::takeErrorInfo(c.handle).primary, c.code) << c.what;
    }
}

TEST_F(AttributeCallbacksTest, AWrongTypeNamesItsErrorConstantAttributeAndChannel) {
    const auto& registry = session->driverSession().attributeRegistry();
    // Looks the attribute up below the callbacks, where the failure is still an exception and its
    // details can be examined. The attribute holds an integer, so asking for a double must throw.
    const qxerr::Exception error =
        miivitest::thrownBy([&] { findPublicAPIAttribute<double>(registry, kOutputMode, "1"); });
    EXPECT_EQ(error.code(), qxtest::kIviTypesDoNotMatch);
    EXPECT_EQ(qxtest::errorConstantOf(error.status()), "errorWrongAttributeType");
    EXPECT_THAT(qxtest::orderedDataOf(error.status()),
                ::testing::AllOf(::testing::HasSubstr("kUsageTypeAttributeIdentifier"),
                                 ::testing::HasSubstr("kUsageTypeChannelName")));
}

}  // namespace attributeCallbacksTest
}  // namespace qxVelmarQXFgenPlugin
