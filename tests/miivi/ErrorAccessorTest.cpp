// Composing the description of a session's error information.
#include "miivi/errors/ErrorAccessor.h"

#include <gmock/gmock.h>

#include <string>

#include "miivi/iviwrapper/IviWrapper.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/miivi/ScriptedTranslator.h"

namespace miivitest {
namespace {

using ::testing::HasSubstr;

// Tests how ErrorAccessor turns the error recorded on a session into a text for a caller's buffer.
// A test stores an error with setErrorInfo and reads it through sizeNeeded, which passes no buffer
// and leaves the record in place, or through description, which passes one and clears it. A second
// read with a buffer therefore needs the error stored again. ScriptedTranslator supplies the
// message texts and keeps the requests, so a test can also check what was asked for.
constexpr std::uint32_t kFlags = 0x40000000;
constexpr ViStatus kPrimary = IVI_ERROR_INVALID_VALUE;
constexpr ViStatus kSecondary = IVI_ERROR_INVALID_ATTRIBUTE;

// Members are built in the order written: the wrapper needs the handle of vi, and the accessor
// needs the translator. Tests change the translator after construction and the accessor sees the
// change.
struct ErrorAccessorTest : ::testing::Test {
    EngineSession vi;
    miivi::IviWrapper wrapper{vi};
    ScriptedTranslator translator;
    miivi::ErrorAccessor accessor{translator};

    // VI_TRUE replaces a record that is already there. A failed ASSERT_EQ leaves only this helper,
    // not the test that called it.
    void setErrorInfo(ViStatus primary, ViStatus secondary, const char* elaboration) {
        ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_TRUE, primary, secondary, elaboration), VI_SUCCESS);
    }
    // A size of 0 with null pointers asks for the bytes needed, terminator included; 0 comes back
    // when nothing is recorded.
    std::int32_t sizeNeeded(bool hideParameterPositions = true) {
        return accessor.getError(0, wrapper, hideParameterPositions, nullptr, 0, nullptr, kFlags);
    }
    std::string description(bool hideParameterPositions = true, std::int32_t bufferSize = 4096) {
        std::int32_t code = 1;
        // The storage is 4096 bytes whatever bufferSize says, which gives the case with a negative
        // size room to write. The x filling would show up in the result if no terminator were
        // written.
        std::string text(4096, 'x');
        EXPECT_EQ(
            accessor.getError(0, wrapper, hideParameterPositions, &code, bufferSize, text.data(), kFlags), 0);
        return text.c_str();
    }
};

TEST_F(ErrorAccessorTest, SizeQueriesCountTheComposedDescription) {
    EXPECT_EQ(sizeNeeded(), 0) << "no error recorded";
    translator.render = [](std::int32_t) { return std::string(40, 'm'); };
    setErrorInfo(kPrimary, 0, nullptr);
    EXPECT_EQ(sizeNeeded(), 41);
    EXPECT_EQ(sizeNeeded(), 41) << "a size query leaves the information in place";
    // With both codes 0 no message is added: the 20 characters of the elaboration and the
    // terminator give 21.
    setErrorInfo(0, 0, "only the elaboration");
    EXPECT_EQ(sizeNeeded(), 21);
    EXPECT_EQ(description(), "only the elaboration");
}

TEST_F(ErrorAccessorTest, JoinsPrimarySecondaryAndElaborationAndTakesTheInformation) {
    setErrorInfo(kPrimary, kSecondary, "details");
    std::int32_t code = 0;
    char text[256];
    EXPECT_EQ(accessor.getError(0, wrapper, true, &code, sizeof text, text, kFlags), 0);
    EXPECT_EQ(code, kPrimary);
    EXPECT_EQ(std::string(text), "message " + std::to_string(kPrimary) + "\n\nmessage " +
                                     std::to_string(kSecondary) + "\n\ndetails");
    // The accessor adds bit 0 to the caller's flags, so 0x40000000 arrives as 0x40000001.
    EXPECT_EQ(translator.requests[0].flags, kFlags | 1);
    EXPECT_THAT(translator.requests[0].detail, HasSubstr(R"("error_constant":"errorCode")"));
    EXPECT_THAT(translator.requests[0].detail, HasSubstr(R"("translator":"zylator_qxFgen")"));
    EXPECT_EQ(description(), "") << "reading with a buffer cleared it";
}

TEST_F(ErrorAccessorTest, HidesAParameterPositionOnlyWhenAsked) {
    const ViStatus position3 = Ivi_ParamPositionError(3);
    setErrorInfo(kPrimary, position3, nullptr);
    // Hiding drops the secondary code, which leaves the primary message and its terminator. As a
    // size query keeps the record, the next line can read the same error with hiding off.
    EXPECT_EQ(sizeNeeded(true), static_cast<std::int32_t>(translator.render(kPrimary).size() + 1));
    EXPECT_THAT(description(false), HasSubstr("message " + std::to_string(position3)));
}

TEST_F(ErrorAccessorTest, CutsTheDescriptionToTheBuffer) {
    setErrorInfo(0, 0, "0123456789");
    // Five bytes hold four characters and the terminator. This read clears the record, so it is
    // stored again for the next case.
    EXPECT_EQ(description(true, 5), "0123");
    setErrorInfo(0, 0, "0123456789");
    EXPECT_EQ(description(true, -1), "0123456789") << "a negative size sets no limit";
}

TEST_F(ErrorAccessorTest, AFailedTranslationGivesAFixedText) {
    translator.fail = true;
    setErrorInfo(kPrimary, 0, nullptr);
    // The literal has no full stop, unlike the text that reportExceptionToIvi stores when
    // translation fails, so the two must not be merged. The read itself still answers 0.
    EXPECT_EQ(description(), "Could not retrieve error description");
}

TEST_F(ErrorAccessorTest, NullArgumentsThrowAndEngineFailuresAreAnswered) {
    char text[16];
    std::int32_t code = 5;
    // Each call leaves out one required pointer. Null is accepted only in a size query, where the
    // buffer size is 0; here it is 16.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { accessor.getError(0, wrapper, true, nullptr, 16, text, kFlags); },
             [&] { accessor.getError(0, wrapper, true, &code, 16, nullptr, kFlags); },
             [&] { accessor.getErrorMessage(0, kPrimary, nullptr, kFlags); }}) {
        const qxerr::Exception thrown = thrownBy(call);
        EXPECT_EQ(thrown.code(), static_cast<std::int32_t>(0xBFFA0058));
        // The expected text contains a parenthesis followed by a quote, which would end a plain
        // raw string early, hence the delimiter x.
        EXPECT_THAT(thrown.status().detailText(),
                    HasSubstr(R"x("error_constant":"(((-2147483647L-1) + 0x3FFA0000L) + 0x58)")x"));
        EXPECT_THAT(thrown.status().detailText(), HasSubstr(R"("comment":"Null parameter received.")"));
    }
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_GetErrorInfo", IVI_ERROR_INVALID_SESSION_HANDLE);
    EXPECT_EQ(accessor.getError(0, wrapper, true, &code, sizeof text, text, kFlags),
              IVI_ERROR_INVALID_SESSION_HANDLE);
    // An engine failure comes back as the return value, and the caller's code keeps its earlier 5.
    EXPECT_EQ(code, 5);
}

TEST_F(ErrorAccessorTest, GetErrorMessageWritesTheMessageOfTheCode) {
    char message[256] = "stale";
    accessor.getErrorMessage(2, kPrimary, message, kFlags);
    EXPECT_EQ(std::string(message), "message " + std::to_string(kPrimary));
    EXPECT_EQ(translator.requests.back().language, 2u);
    // Code 0 goes to the translator like other codes and is not answered beforehand.
    accessor.getErrorMessage(0, 0, message, kFlags);
    EXPECT_EQ(translator.requests.back().code, 0);
}

// A factory whose adapter for handle 0 reaches the test's session.
struct SessionFactory : miivi::IviWrapperFactoryInterface {
    ViSession vi;
    // Ignores the handle asked for and wraps the stored one, so vi must be set before the first
    // call.
    std::unique_ptr<miivi::IviWrapperInterface> create(ViSession) const override {
        return std::make_unique<miivi::IviWrapper>(vi);
    }
};

TEST_F(ErrorAccessorTest, GetErrorForStatusEmptiesTheDescriptionOfAnotherCode) {
    SessionFactory factory;
    factory.vi = vi;
    char text[64];
    setErrorInfo(kPrimary, 0, "why");
    accessor.getErrorForStatus(0, factory, kPrimary, sizeof text, text, kFlags);
    EXPECT_THAT(std::string(text), HasSubstr("why"));
    // Stored again so that the empty text below can come only from the differing code, not from a
    // record that is already gone.
    setErrorInfo(kPrimary, 0, "why");
    accessor.getErrorForStatus(0, factory, kSecondary, sizeof text, text, kFlags);
    EXPECT_EQ(std::string(text), "");
}

}  // namespace
}  // namespace miivitest
