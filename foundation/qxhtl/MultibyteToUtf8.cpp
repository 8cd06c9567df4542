/*
 * Converts zero-terminated texts between the locale's multibyte encoding and UTF-8, answering with
 * status codes. Both directions first try copyAscii, which settles a pure ASCII text without
 * asking the locale; any other text goes through a wide string, each output being measured first
 * and then written. The result is built in a local string and swapped into out last, so a failing
 * conversion leaves out as it was.
 */
#include "foundation/qxhtl/MultibyteToUtf8.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxhtl/Utf8Validation.h"
#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/qxhtl/dsc/Utf8ToWide.h"
#include "foundation/qxhtl/dsc/WideToUtf8.h"

namespace qxsstutf8 {
namespace {

constexpr std::int32_t kMemoryFull = qxerr::catalogue::qxapalerr_memoryFull.code;
constexpr std::int32_t kNotAscii = qxerr::catalogue::qxapalerr_notSupported.code;
constexpr std::int32_t kInvalidMultibyteText = qxerr::catalogue::qxapalerr_invalidText.code;

bool isAscii(const char* text) {
    for (; *text; ++text) {
        // The cast matters where char is signed: the byte 0xC3 would read as -61 and pass for
        // ASCII.
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    }
    return true;
}

// Copies an ASCII text; answers false, copying nothing, for any other.
bool copyAscii(const char* text, std::string& out, std::int32_t& result) {
    if (!isAscii(text))
        return false;
    try {
        out.assign(text);
        result = 0;
    } catch (const std::bad_alloc&) {
        // Still answers true: the text was ASCII, so the caller returns this code instead of
        // trying the wide conversion.
        result = kMemoryFull;
    }
    return true;
}

}  // namespace

std::int32_t mbsToUtf8(const char* text, bool asciiOnly, std::string& out) {
    if (!text || !*text)
        return 0;
    if (std::int32_t result = 0; copyAscii(text, out, result))
        return result;
    if (asciiOnly)
        return kNotAscii;
    const std::size_t count = std::mbstowcs(nullptr, text, 0);
    if (count == static_cast<std::size_t>(-1))
        return kInvalidMultibyteText;
    // count leaves out the terminator, hence one more element for it; the non-throwing new is
    // needed because this line stands outside the try.
    std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[count + 1]);
    if (!wide)
        return kMemoryFull;
    std::mbstowcs(wide.get(), text, count + 1);
    const std::size_t bytes = qx::dsc::WideToUtf8Length(wide.get());
    try {
        std::string converted(bytes, '\0');
        // The source range ends before the terminator, so converted holds the text's bytes alone.
        qx::dsc::WideToUtf8(wide.get(), wide.get() + count, converted.data(), converted.data() + bytes);
        out.swap(converted);
    } catch (const std::bad_alloc&) {
        return kMemoryFull;
    }
    return 0;
}

std::int32_t utf8ToMbs(const char* text, bool asciiOnly, std::string& out) {
    if (!text || !*text)
        return 0;
    if (std::int32_t result = 0; copyAscii(text, out, result))
        return result;
    if (asciiOnly)
        return kNotAscii;
    const char* end = text + std::strlen(text);
    // The wide decoder below takes code points beyond U+10FFFF and surrogates; the locale must not see them.
    if (!qxsstutf8::isWellFormedUtf8({text, static_cast<std::size_t>(end - text)}))
        return kInvalidMultibyteText;
    try {
        std::wstring wide(qx::dsc::Utf8ToWideLength(text, end), L'\0');
        qx::dsc::Utf8ToWide(text, end, wide.data(), wide.data() + wide.size());
        const std::size_t bytes = std::wcstombs(nullptr, wide.c_str(), 0);
        if (bytes == static_cast<std::size_t>(-1))
            return kInvalidMultibyteText;
        std::string converted(bytes, '\0');
        // With the measured length as its limit, wcstombs fills the string and stops before the
        // terminator, which std::string keeps itself.
        std::wcstombs(converted.data(), wide.c_str(), bytes);
        out.swap(converted);
    } catch (const std::bad_alloc&) {
        return kMemoryFull;
    } catch (const qx::dsc::exception::InvalidSequence&) {
        return kInvalidMultibyteText;
    }
    return 0;
}

}  // namespace qxsstutf8
