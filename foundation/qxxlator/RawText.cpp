/*
 * Renders a status as plain text by handing one fixed set of item parts and a formatter to the
 * shared translation routine. The formatter trims each block, indents it by its depth and closes
 * it with an empty line. That leaves line ends after the last block, which the entry function
 * trims away.
 */
#include "foundation/qxxlator/RawText.h"

#include "foundation/qxxlator/FormattedText.h"
#include "foundation/qxxlator/LineEnds.h"

namespace qxxlator::json1 {
namespace {

constexpr char kIndentation[] = "   ";

constexpr ItemParts kPlainParts{"", "", "", "", "", "", "", "", ""};
constexpr ItemParts kLineParts{"\n", "", ": ", "", "", "", ", ", "", ""};
constexpr TypedItemParts kTypedParts[] = {{"elaboration", kPlainParts}};

}  // namespace

const FormattingParameters& rawTextParameters() {
    static constexpr FormattingParameters kParameters{"\n", "", "\n", "", "", kTypedParts, kLineParts};
    return kParameters;
}

void RawTextFormatter::format(std::int32_t depth, qxhtl::BasicString& text, qxerr::Status& status) {
    // Has to come before the indenting: a line feed left at the end would start one more line
    // holding only spaces.
    trimLineEnds(text);
    if (depth > 0) {
        qxhtl::BasicString indentation("", status);
        for (std::int32_t level = 0; level < depth; ++level)
            indentation.append(kIndentation, status);
        qxhtl::BasicString indented("", status);
        const char* line = text.c_str();
        const char* end = line + text.length();
        for (;;) {
            indented.append(indentation.c_str(), status);
            const char* lineEnd = line;
            while (lineEnd < end && *lineEnd != '\n')
                ++lineEnd;
            // The last line has no line feed to copy. At depth 2, "a\nb" becomes six spaces and
            // "a", then six spaces and "b".
            if (lineEnd == end) {
                indented.append(line, end, status);
                break;
            }
            indented.append(line, lineEnd + 1, status);
            line = lineEnd + 1;
        }
        // The indented copy may be incomplete after a failure, so the text keeps its trimmed,
        // unindented form.
        if (status.isError())
            return;
        text = std::move(indented);
    }
    text.append("\n\n", status);
}

void translateErrStatusToRawText(Session& session, const qxerr::Status& toTranslate, std::uint32_t language,
                                 std::uint32_t flags, qxhtl::BasicString& output, qxerr::Status& status) {
    if (toTranslate.code == 0 || status.isError())
        return;
    RawTextFormatter formatter;
    translateErrStatusToFormattedText(session, rawTextParameters(), formatter, 0, toTranslate.code,
                                      toTranslate.detail, language, flags, output, status);
    // Works on the whole output, so line ends the caller already had at its start go too.
    trimLineEnds(output);
}

}  // namespace qxxlator::json1
