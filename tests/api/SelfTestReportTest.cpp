// The self test as the export reports it: the outputs, the translated board error and the nested detail.
#include "api/SelfTestReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/BasicString.h"
#include "miivi/errors/ZylWrapper.h"
#include "tests/support/MockHardware.h"
#include "tests/support/RaisedException.h"

namespace {

using ::testing::HasSubstr;
using ::testing::NiceMock;
using ::testing::Throw;

// Runs the self test report against a mock board and checks the result, the message and the
// exception it throws. The fixture holds the board, a RecordingTranslator and the two outputs, and
// its run() turns a throw into a code and a detail text. The translator answers with a text the
// test sets beforehand and records the question, so an asked code still at 0 means that it was not
// consulted. The outputs start with values that no outcome reports, which makes an unwritten
// output show.
constexpr std::int32_t kSelfTestFailed = static_cast<std::int32_t>(0xBFFA0059);
constexpr std::int32_t kBoardCode = static_cast<std::int32_t>(0xBFFA9200);

// Answers a fixed text and keeps what it was asked.
class RecordingTranslator : public miivi::ZylWrapper {
public:
    // The detail is copied as text so that it can be compared after the exception has gone.
    // Whether the answer could be assigned is reported through outcome.
    void translate(const qxerr::Status& status, std::uint32_t language, std::uint32_t flags,
                   qxhtl::BasicString& text, qxerr::Status& outcome) override {
        askedCode = status.code;
        askedDetail = status.detailText();
        askedLanguage = language;
        askedFlags = flags;
        text.assignCString(answer.c_str(), outcome);
    }
    std::string answer = "The board's self test failed.";
    std::int32_t askedCode = 0;
    std::string askedDetail;
    std::uint32_t askedLanguage = 0;
    std::uint32_t askedFlags = 0;
};

// Puts the code, a site and the comment "relay stuck" into the exception's status. The tests look
// for that comment to find this error again inside the reported one.
qxerr::Exception boardError(std::int32_t code) {
    qxerr::Exception error;
    ::qxerr::raiseWithContext(error.status(), static_cast<std::int32_t>(code), QXERR_SITE("kBoardFault"))
        .addComment("relay stuck");
    return error;
}

class SelfTestReport : public ::testing::Test {
protected:
    // The code and detail the self test threw.
    std::pair<std::int32_t, std::string> run() {
        const qxtest::Raised raised = qxtest::raisedBy(
            [this] { qxVelmarQXFgenPlugin::runSelfTest(board_, &result_, message_, 2, translator_); });
        return {raised.code, raised.detail};
    }

    NiceMock<qxVelmarQXFgenPlugin::testing::MockHardware> board_;
    RecordingTranslator translator_;
    std::int16_t result_ = -1;
    // The report receives this as a bare pointer with no size, so the array has to stay at 256
    // characters, terminator included.
    char message_[256] = "stale";
};

TEST_F(SelfTestReport, APassingBoardReportsPassed) {
    // One call comes from run() and one from the call with null outputs below, which a passing
    // board accepts.
    EXPECT_CALL(board_, runSelfTest()).Times(2);
    EXPECT_EQ(run().first, 0);
    EXPECT_EQ(result_, 0);
    EXPECT_STREQ(message_, "Self test passed");
    EXPECT_NO_THROW(qxVelmarQXFgenPlugin::runSelfTest(board_, nullptr, nullptr, 0, translator_));
}

TEST_F(SelfTestReport, ABoardErrorIsTranslatedAndNestedInTheFailure) {
    EXPECT_CALL(board_, runSelfTest()).WillOnce(Throw(boardError(kBoardCode)));
    const auto [code, detail] = run();
    EXPECT_EQ(code, kSelfTestFailed);
    EXPECT_EQ(result_, 1);
    EXPECT_STREQ(message_, "The board's self test failed.");
    EXPECT_EQ(translator_.askedCode, kBoardCode);
    EXPECT_EQ(translator_.askedLanguage, 2u);
    EXPECT_EQ(translator_.askedFlags, 0x40000002u);
    EXPECT_THAT(translator_.askedDetail, HasSubstr("\"0xBFFA9200\""));
    EXPECT_THAT(detail, HasSubstr("kUsageTypeErrorReportedByInstDriver"));
    EXPECT_THAT(detail, HasSubstr("\"0xBFFA9200\""));
    // The searches below start from this position, so the comment and the board's code must appear
    // within the nested error and not merely in the outer text.
    const std::size_t nested = detail.find("\"nested_error\":[{");
    ASSERT_NE(nested, std::string::npos) << detail;
    EXPECT_NE(detail.find("relay stuck", nested), std::string::npos) << detail;
    EXPECT_NE(detail.find("\"code\":" + std::to_string(kBoardCode), nested), std::string::npos) << detail;
}

TEST_F(SelfTestReport, AMessageThatDoesNotFitOrCannotBeMadeReadsFailed) {
    // 256 characters leave no room for the terminator, and an empty answer counts as no message.
    // Both fall back to the fixed text, while the 255 characters tried afterwards just fit.
    for (const std::string& answer : {std::string(256, 'x'), std::string()}) {
        translator_.answer = answer;
        EXPECT_CALL(board_, runSelfTest()).WillOnce(Throw(boardError(kBoardCode)));
        EXPECT_EQ(run().first, kSelfTestFailed);
        EXPECT_STREQ(message_, "Self test failed") << answer.size();
    }
    translator_.answer = std::string(255, 'y');
    EXPECT_CALL(board_, runSelfTest()).WillOnce(Throw(boardError(kBoardCode)));
    run();
    EXPECT_EQ(std::strlen(message_), 255u);
}

TEST_F(SelfTestReport, AnyOtherFailureIsReportedAsUnexpected) {
    // This exception carries no board status, so there is no code to translate. The caller still
    // gets the self test failure code, with the surprise noted in the detail.
    EXPECT_CALL(board_, runSelfTest()).WillOnce(Throw(std::runtime_error("lost")));
    const auto [code, detail] = run();
    EXPECT_EQ(code, kSelfTestFailed);
    EXPECT_EQ(result_, 1);
    EXPECT_STREQ(message_, "Self test failed");
    EXPECT_THAT(detail, HasSubstr("Unexpected exception type"));
    EXPECT_EQ(translator_.askedCode, 0) << "nothing to translate";
}

TEST_F(SelfTestReport, NullOutputsAreLeftAloneOnFailure) {
    EXPECT_CALL(board_, runSelfTest()).WillOnce(Throw(boardError(kBoardCode)));
    // Without outputs the exception is the only report, so it must still reach the caller.
    EXPECT_THROW(qxVelmarQXFgenPlugin::runSelfTest(board_, nullptr, nullptr, 0, translator_),
                 qxerr::Exception);
    EXPECT_EQ(translator_.askedCode, 0) << "no message asked for";
}

}  // namespace
