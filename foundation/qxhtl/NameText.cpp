/*
 * Checks or converts names for use as UTF-8 text, and shortens texts made fit for display.
 * nameInUtf8 and checkUtf8Name both refuse through raiseNameRefusal, which puts the name into the
 * error by way of visibleBytes, so that the message itself stays well-formed. requireUtf8Name
 * turns the status form into a throwing one.
 */
#include "foundation/qxhtl/NameText.h"

#include <cstdint>
#include <cstdio>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"
#include "foundation/qxhtl/Utf8Validation.h"

namespace qxsstutf8 {
namespace {

// name must not be null, as visibleBytes takes it as a string view; both callers get here only
// with a non-null one.
void raiseNameRefusal(qxerr::Status& status, std::int32_t code, const char* name, const char* parameterName) {
    QXERR_RAISE_FORWARDED(status, code, qxerr::forwarded::mbsToUtf8)
        .addUsageString("kUsageTypeParameterName", parameterName)
        .addUsageString("kUsageTypeInvalidString", visibleBytes(name));
}

constexpr std::size_t kShownByteLength = 4;

// As visibleBytes writes them.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool isShownByteAt(std::string_view text, std::size_t position) {
    return position + kShownByteLength <= text.size() && text[position] == '\\' &&
           text[position + 1] == 'x' && isHexDigit(text[position + 2]) && isHexDigit(text[position + 3]);
}

}  // namespace

std::string nameInUtf8(const char* name, const char* parameterName) {
    std::string converted;
    if (const std::int32_t code = mbsToUtf8(name, false, converted); code < 0) {
        qxerr::Status status;
        raiseNameRefusal(status, code, name, parameterName);
        qxerr::throwIfError(status);
    }
    return converted;
}

bool checkUtf8Name(const char* name, const char* parameterName, qxerr::Status& status) {
    if (status.isError())
        return false;
    if (!name || isWellFormedUtf8(name))
        return true;
    raiseNameRefusal(status, qxerr::catalogue::qxapalerr_invalidText.code, name, parameterName);
    return false;
}

void requireUtf8Name(const char* name, const char* parameterName) {
    qxerr::Status status;
    if (!checkUtf8Name(name, parameterName, status))
        qxerr::throwIfError(status);
}

std::string visibleBytes(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        std::size_t length = wellFormedSequenceLength(text);
        if (length > 0) {
            shown.append(text.substr(0, length));
        } else {
            // Backslash, x, two digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text.front()));
            shown += escaped;
            // Consumes one byte only, so the bytes after a broken lead are judged afresh: C3 28
            // comes out as \xC3 and an opening parenthesis.
            length = 1;
        }
        text.remove_prefix(length);
    }
    return shown;
}

std::size_t visiblePrefixLength(std::string_view text, std::size_t limit) noexcept {
    const std::size_t cut = prefixLengthAtSequenceStart(text, limit);
    if (cut == text.size())
        return cut;
    // Only a form starting in the last three bytes before the cut can be split by it. With \xFF at
    // offset 2 and a cut at 4, the search runs from 1 and answers 2; one at offset 0 ends exactly
    // at 4 and stays.
    for (std::size_t start = cut >= kShownByteLength ? cut - kShownByteLength + 1 : 0; start < cut; ++start)
        if (isShownByteAt(text, start))
            return start;
    return cut;
}

}  // namespace qxsstutf8
