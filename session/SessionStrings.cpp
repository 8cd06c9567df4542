/*
 * Converts text between the locale's multibyte encoding and UTF-8, in both directions, and turns a
 * failed conversion into an exception, so that a returned string is always a completed conversion.
 */
#include "session/SessionStrings.h"

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Only a negative status raises; zero and positive ones let the converted text through.
void throwIfConversionFailed(std::int32_t code) {
    if (code < 0)
        QXERR_THROW_FORWARDED(code, qxerr::forwarded::mbsToUtf8);
}

}  // namespace

std::string mbsToUtf8String(const char* text) {
    std::string converted;
    throwIfConversionFailed(qxsstutf8::mbsToUtf8(text ? text : "", false, converted));
    return converted;
}

std::string utf8ToMbsString(const std::string& text) {
    std::string converted;
    throwIfConversionFailed(qxsstutf8::utf8ToMbs(text.c_str(), false, converted));
    return converted;
}

}  // namespace qxVelmarQXFgenPlugin
