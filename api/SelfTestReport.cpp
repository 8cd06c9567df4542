/*
 * Runs the board's self test and reports the outcome twice on failure: in the caller's outputs and
 * as a thrown error. A driver exception has its code translated into a message and its detail
 * nested in the new error, while an exception of another type gets fixed text. Outputs are filled
 * before the throw, since nothing after it runs.
 */
#include "api/SelfTestReport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "foundation/qxerr/json/JsonWriter.h"
#include "foundation/qxhtl/BasicString.h"
#include "hardware/HardwareInterface.h"
#include "miivi/errors/ZylWrapper.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint32_t kSelfTestMessageFlags = 0x40000002;
constexpr std::size_t kSelfTestMessageLength = 255;
constexpr const char* kSelfTestPassed = "Self test passed";
constexpr const char* kSelfTestFailed = "Self test failed";

// Holds a code as fixed-width hexadecimal: -1074134951 becomes "0xBFFA0059", ten characters and a
// terminator, which fit the 16 bytes.
struct BoardCode {
    char text[16];
    explicit BoardCode(std::int32_t code) {
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    }
};

// Cuts the text at 255 characters, so testMessage needs room for 256 bytes when the text is that
// long. The terminator is written separately because memcpy copies only the characters.
void copyMessage(char* testMessage, const char* text) {
    const std::size_t length = std::min(std::strlen(text), kSelfTestMessageLength);
    std::memcpy(testMessage, text, length);
    testMessage[length] = '\0';
}

// The board's code as a message of its own, in the caller's language.
void describeBoardFailure(std::int32_t code, std::int32_t language, miivi::ZylWrapper& translator,
                          char* testMessage) {
    // A fresh status carries only the board's code, so the translated message does not include the
    // detail the board attached; that goes into the thrown error instead.
    qxerr::Status failure;
    QXERR_RAISE_FORWARDED(failure, code, qxerr::forwarded::statusCode)
        .addUsageString("kUsageTypeErrorReportedByInstDriver", BoardCode(code).text);
    qxhtl::BasicString text;
    qxerr::Status outcome;
    translator.translate(failure, static_cast<std::uint32_t>(language), kSelfTestMessageFlags, text, outcome);
    // A text of 256 characters or more is replaced by the fixed message rather than cut in
    // mid-sentence.
    const bool usable = !outcome.isError() && !text.empty() && text.length() <= kSelfTestMessageLength;
    copyMessage(testMessage, usable ? text.c_str() : kSelfTestFailed);
}

// The board's error, with its code, as it goes into "nested_error".
std::string nestedDetail(const qxerr::Status& boardError) {
    qxerr::Status nested;
    qxerr::Status::setDetail(nested, boardError.detail);
    // The code is added only when the board's detail has none, which avoids a duplicate key in the
    // object.
    if (qxerr::json::findMember(nested.detailText(), "code") == nullptr)
        qxerr::json::addInt32(qxerr::Status::reserveDetail(nested, 2), "code", boardError.code,
                              qxerr::json::growStatusDetail, &nested);
    return nested.detailText();
}

[[noreturn]] void throwSelfTestFailed(const qxerr::Status& boardError) {
    qxerr::Exception failed;
    qxerr::Status& status = failed.status();
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_INVALID_GENERATION_STATE_selfTest)
        .addUsageString("kUsageTypeErrorReportedByInstDriver", BoardCode(boardError.code).text);
    char* nested = qxerr::json::openArray(qxerr::Status::reserveDetail(status, 2), "nested_error",
                                          qxerr::json::growStatusDetail, &status);
    // The key is null because an array element has no name.
    qxerr::json::addRawJson(nested, nullptr, nestedDetail(boardError), qxerr::json::growStatusDetail,
                            &status);
    throw failed;
}

void markFailed(std::int16_t* testResult) {
    if (testResult != nullptr)
        *testResult = 1;
}

}  // namespace

void runSelfTest(HardwareInterface& board, std::int16_t* testResult, char* testMessage, std::int32_t language,
                 miivi::ZylWrapper& translator) {
    try {
        board.runSelfTest();
    } catch (const qxerr::ExceptionBase& boardError) {
        markFailed(testResult);
        if (testMessage != nullptr)
            describeBoardFailure(boardError.code(), language, translator, testMessage);
        // A throw from inside a handler is not caught by the catch (...) beside it, so the failure
        // is reported once.
        throwSelfTestFailed(boardError.status());
    } catch (...) {
        markFailed(testResult);
        if (testMessage != nullptr)
            copyMessage(testMessage, kSelfTestFailed);
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_GENERATION_STATE_selfTest,
                          [](qxerr::ElaborationBuilder& b) { b.addComment("Unexpected exception type"); });
    }
    // Reached only when the self test returned normally, because both handlers leave by throwing.
    if (testResult != nullptr)
        *testResult = 0;
    if (testMessage != nullptr)
        copyMessage(testMessage, kSelfTestPassed);
}

}  // namespace qxVelmarQXFgenPlugin
