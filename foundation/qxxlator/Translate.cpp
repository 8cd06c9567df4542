/*
 * Turns a status into text by calling the given translation function up to four times, each retry
 * asking for less than the one before. Each attempt writes to a local buffer and reports into the
 * caller's status, which is cleared between attempts, so only the last attempt's text and error
 * survive. The other two functions wrap this: one supplies a session that lives for a single call,
 * the other turns failures into exceptions.
 */
#include "foundation/qxxlator/Translate.h"

#include "foundation/qxerr/ThrowingStatus.h"
#include "foundation/qxxlator/FormattedText.h"
#include "foundation/qxxlator/PlatformCodes.h"
#include "foundation/qxxlator/RawText.h"

namespace qxxlator {
namespace {

void reset(qxerr::Status& status, qxhtl::BasicString& text) {
    status.code = 0;
    qxerr::Status::setDetail(status, "{}");
    text.erase(0, text.length());
}

}  // namespace

void translateWithRetries(Session& session, const qxerr::Status& toTranslate, std::uint32_t language,
                          std::uint32_t flags, TranslateFn translate, qxhtl::BasicString& output,
                          qxerr::Status& status) {
    // Leaving on an earlier error means that every error seen below comes from an attempt, so
    // clearing the status never loses one the caller brought in.
    if (toTranslate.code == 0 || status.isError())
        return;
    qxhtl::BasicString text;
    translate(session, toTranslate, language, flags, text, status);
    // With both flags set, the attempts use all flags, then all but kFlagNested, then kFlagStatic
    // alone, then kFlagStatic with the bare code. With neither flag set, the first attempt is the
    // only one.
    if ((flags & kFlagNested) && status.isError()) {
        reset(status, text);
        translate(session, toTranslate, language, flags & ~kFlagNested, text, status);
    }
    if ((flags & kFlagStatic) && status.isError()) {
        reset(status, text);
        translate(session, toTranslate, language, kFlagStatic, text, status);
        if (status.isError()) {
            reset(status, text);
            qxerr::Status bareCode;
            // The fresh status receives just the code, so a detail that upset the earlier attempts
            // plays no part here.
            qxerr::Status::setCodeAt(bareCode, toTranslate.code, QXXLATOR_PLAIN_SITE());
            translate(session, bareCode, language, kFlagStatic, text, status);
        }
    }
    // The output is written even after a failure, so it needs a status of its own.
    qxerr::Status outputStatus;
    output.assignRange(text.c_str(), text.c_str() + text.length(), outputStatus);
    if (status.isError()) {
        if (!output.empty())
            output.append("\n\n", outputStatus);
        output.append(status.detailText(), outputStatus);
    }
    // Merged last, so that a failure to write the output is not taken for a failed translation
    // above.
    qxerr::Status::mergeFrom(status, outputStatus);
}

void translateStatusToBasicString(const qxerr::Status& toTranslate, std::uint32_t language,
                                  std::uint32_t flags, qxhtl::BasicString& output, qxerr::Status& status) {
    SessionPtr session = createSession(status);
    if (!session)
        return;
    translateWithRetries(*session, toTranslate, language, flags, json1::translateErrStatusToRawText, output,
                         status);
}

void translateStatusToText(const qxerr::Status& toTranslate, std::uint32_t language, std::uint32_t flags,
                           std::string& output) {
    qxerr::ThrowingStatus status;
    qxhtl::BasicString text;
    translateStatusToBasicString(toTranslate, language, flags, text, status);
    // On failure the caller's string is left as it was.
    if (!status.isError())
        output.assign(text.c_str(), text.length());
}

}  // namespace qxxlator
