// The buffer convention, the classification of exceptions and their report to the engine.
#include <gmock/gmock.h>

#include <new>
#include <stdexcept>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/MessageLanguage.h"
#include "miivi/errors/CopyToUserBuffer.h"
#include "miivi/errors/ExceptionReporting.h"
#include "miivi/errors/FailureTexts.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/miivi/ScriptedTranslator.h"

namespace miivitest {
namespace {

using ::testing::HasSubstr;

// Checks the path of a failure from a C++ exception to the text a user sees.
// statusFromCurrentException turns the exception in flight into a status, reportExceptionToIvi
// stores the mapped code and a translated text on the session, and elaborate keeps such a text
// within 1023 characters. The helpers run a throwing function and call the code under test from
// the catch block, because it works on the exception being handled. The buffer test covers the
// other end, where a text is copied into memory the caller provides.
TEST(CopyToUserBuffer, FollowsTheIviBufferConvention) {
    // "abc" needs 4 bytes with its terminator. Size 0 writes nothing and answers 4; size 2 writes
    // "a" and still answers 4; sizes 4 and 5 hold everything and answer 0.
    const struct {
        std::uint64_t size;
        std::uint64_t answer;
        const char* written;
    } cases[] = {
        {0, 4, "xxxxx"},
        {2, 4, "a"},
        {4, 0, "abc"},
        {5, 0, "abc"},
    };
    for (const auto& c : cases) {
        char buffer[6] = "xxxxx";
        EXPECT_EQ(miivi::copyToUserBuffer("abc", c.size, buffer), c.answer) << c.size;
        EXPECT_STREQ(buffer, c.written) << c.size;
    }
    const qxerr::Exception thrown = thrownBy([] { miivi::copyToUserBuffer("abc", 5, nullptr); });
    EXPECT_EQ(thrown.code(), static_cast<std::int32_t>(0xBFFA9053));
    EXPECT_THAT(thrown.status().detailText(), HasSubstr(R"("error_constant":"qxzyl::kErrorNULLPtr")"));
    EXPECT_THAT(thrown.status().detailText(), HasSubstr(R"("comment":"Buffer is null")"));
}

// Catches the exception it raises and returns it, so that a test can throw it again from its own
// lambda.
qxerr::Exception driverError(std::int32_t code) {
    return thrownBy([code] { QXERR_THROW_FORWARDED(code, qxerr::forwarded::code); });
}

// Answers the detail text and hands the code out through the parameter. An exception that cannot
// be classified passes through to the caller, and code then keeps its old value.
std::string classified(const std::function<void()>& thrower, std::int32_t& code) {
    qxerr::Status status;
    try {
        thrower();
    } catch (...) {
        miivi::statusFromCurrentException(status);
    }
    code = status.code;
    return status.detailText();
}

TEST(StatusFromCurrentException, ClassifiesDriverAndStandardExceptions) {
    std::int32_t code = 0;
    EXPECT_THAT(classified([] { throw driverError(-52005); }, code), HasSubstr(R"("error_constant":"code")"));
    EXPECT_EQ(code, -52005);

    // std::bad_alloc is also a std::exception, so it has to be recognised before the general case
    // or it would end up as ERR_GENERIC. The expected what text is the standard library's own
    // wording and can differ between libraries.
    const std::string outOfMemory = classified([] { throw std::bad_alloc(); }, code);
    EXPECT_EQ(code, ivierrors::ERR_OUT_OF_MEMORY);
    EXPECT_THAT(outOfMemory, HasSubstr(R"("error_constant":"Errors::outOfMemoryError")"));
    EXPECT_THAT(outOfMemory, HasSubstr(R"("std_exception_what":"std::bad_alloc")"));

    const std::string other = classified([] { throw std::runtime_error("wheels came off"); }, code);
    EXPECT_EQ(code, ivierrors::ERR_GENERIC);
    EXPECT_THAT(other, HasSubstr(R"("error_constant":"Errors::internalSoftwareError")"));
    EXPECT_THAT(other, HasSubstr(R"("std_exception_what":"wheels came off")"));

    // An int is neither a driver exception nor a std::exception, so it is thrown on unchanged.
    EXPECT_THROW(classified([] { throw 7; }, code), int);
}

TEST(StatusFromCurrentException, KeepsAnEarlierError) {
    qxerr::Status status;
    // The status already holds -1, and the later std::bad_alloc must not replace it: the first
    // error wins.
    qxerr::Status::setCode(status, -1);
    try {
        throw std::bad_alloc();
    } catch (...) {
        miivi::statusFromCurrentException(status);
    }
    EXPECT_EQ(status.code, -1);
}

// Reports the exception `thrower` raises on the session and answers the reported code.
std::int32_t report(const std::function<void()>& thrower, ViSession vi, ScriptedTranslator& translator) {
    miivi::IviWrapper wrapper(vi);
    qxerr::Status status;
    try {
        thrower();
    } catch (...) {
        miivi::reportExceptionToIvi(status, wrapper, translator, qxzyl::kFrench, 0x40000000);
    }
    return status.code;
}

TEST(ReportExceptionToIvi, StoresTheMappedCodeAndItsLocalizedText) {
    EngineSession vi;
    ScriptedTranslator translator;
    // The thrown -52000 becomes 0xBFFA9400, and the returned status, the translator's request and
    // the session's record must all agree on the mapped code.
    EXPECT_EQ(report([] { throw driverError(-52000); }, vi, translator),
              static_cast<std::int32_t>(0xBFFA9400));
    ASSERT_EQ(translator.requests.size(), 1u);
    EXPECT_EQ(translator.requests[0].code, static_cast<std::int32_t>(0xBFFA9400))
        << "mapped before translation";
    // The caller passed 0x40000000; the request arrives with the bits 0xA added.
    EXPECT_EQ(translator.requests[0].flags, 0x4000000Au);
    EXPECT_EQ(translator.requests[0].language, 1u);
    const ErrorRecord recorded = takeErrorInfo(vi);
    EXPECT_EQ(recorded.primary, static_cast<std::int32_t>(0xBFFA9400));
    EXPECT_EQ(recorded.secondary, 0);
    EXPECT_EQ(recorded.elaboration, "message " + std::to_string(static_cast<std::int32_t>(0xBFFA9400)));

    EXPECT_EQ(report([] { throw std::bad_alloc(); }, vi, translator), static_cast<std::int32_t>(0xBFFA0056));
    EXPECT_THAT(translator.requests.back().detail, HasSubstr("std_exception_what"));
    // Taking the record also clears it, so the next report starts on a session without an error.
    takeErrorInfo(vi);

    translator.fail = true;
    report([] { throw std::runtime_error("x"); }, vi, translator);
    EXPECT_EQ(takeErrorInfo(vi).elaboration, "Could not retrieve error description.");
}

TEST(ReportExceptionToIvi, MarksALongTextAsCut) {
    EngineSession vi;
    ScriptedTranslator translator;
    for (std::size_t length : {1022u, 1500u}) {
        std::string text;
        // Cycling through the alphabet makes a shifted or missing piece visible, which one
        // repeated letter would hide.
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        translator.render = [&](std::int32_t) { return text; };
        report([] { throw std::runtime_error("x"); }, vi, translator);
        const std::string stored = takeErrorInfo(vi).elaboration;
        if (length == 1022) {
            EXPECT_EQ(stored, text);
        } else {
            ASSERT_EQ(stored.size(), 1023u) << "the engine keeps 1023 characters";
            EXPECT_EQ(stored.substr(0, 1020), text.substr(0, 1020));
            // 1020 characters of text and three dots fill the 1023 exactly.
            EXPECT_EQ(stored.substr(1020), "...");
        }
    }
}

// Every interface shows the elaboration `elaborate` answers: a long one is cut there once, at its end, whole
// characters and whole shown bytes (\xHH) only.
TEST(Elaborate, CutsALongTextOnceAtItsEndOnACharacterBoundary) {
    const std::string letters(1500, 'a');
    // The two-byte character sits at positions 1019 and 1020, so keeping 1020 bytes would split
    // it. It is dropped whole, and 1019 bytes come before the dots.
    const std::string straddling = std::string(1019, 'a') + "\xC3\xA9" + std::string(500, 'b');
    // The shown byte is four visible characters. At position 1016 it ends exactly at 1020 and
    // stays; at 1017 its last digit would be lost, so all of it goes; at 1019 only the backslash
    // would fit, so that goes too.
    const auto shownByteAt = [](std::size_t position) {
        return std::string(position, 'a') + "\\xC0" + std::string(500, 'b');
    };
    // 1023 characters pass untouched, while 1024 are cut to 1020 and the dots. In the last case \x
    // is followed by lowercase letters, which does not count as a shown byte, so the cut may fall
    // right after the backslash.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {letters.substr(0, 1023), letters.substr(0, 1023)},
        {letters.substr(0, 1024), letters.substr(0, 1020) + "..."},
        {letters + "z", letters.substr(0, 1020) + "..."},
        {straddling, straddling.substr(0, 1019) + "..."},
        {shownByteAt(1016), shownByteAt(1016).substr(0, 1020) + "..."},
        {shownByteAt(1017), std::string(1017, 'a') + "..."},
        {shownByteAt(1019), std::string(1019, 'a') + "..."},
        {std::string(1019, 'a') + "\\x" + std::string(500, 'b'), std::string(1019, 'a') + "\\..."},
    };
    for (const auto& c : cases) {
        ScriptedTranslator translator;
        translator.render = [&](std::int32_t) { return c.text; };
        qxerr::Status status;
        qxerr::Status::setCode(status, -1);
        qxhtl::BasicString text;
        EXPECT_EQ(std::string(miivi::elaborate(translator, status, 0, 0, text)), c.expected)
            << c.text.size() << " characters";
    }
}

TEST(ZylWrapper, MapsPlatformCodesIntoThePublicRange) {
    miivi::ZylWrapper translator;
    // Only -52000 changes; 0 and a code that is already in the public range map to themselves.
    for (const auto& [code, mapped] :
         {std::pair{-52000, static_cast<std::int32_t>(0xBFFA9400)}, std::pair{0, 0},
          std::pair{static_cast<std::int32_t>(0xBFFA0056), static_cast<std::int32_t>(0xBFFA0056)}}) {
        // mapErrorCode rewrites its argument and also returns the result, so it needs a copy that
        // can be changed, and both values are checked.
        std::int32_t inPlace = code;
        EXPECT_EQ(translator.mapErrorCode(&inPlace), mapped) << code;
        EXPECT_EQ(inPlace, mapped) << code;
    }
}

}  // namespace
}  // namespace miivitest
