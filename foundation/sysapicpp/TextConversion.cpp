/*
 * Converts between UTF-8 and wide strings in two passes: the first measures the result, the second
 * writes into a buffer of that size. The public overloads differ only in how they find the text's
 * end and hand back the result.
 */
#include "foundation/sysapicpp/TextConversion.h"

#include <cwchar>
#include <vector>

#include "foundation/qxhtl/Utf8Validation.h"
#include "foundation/qxhtl/dsc/Utf8ToWide.h"
#include "foundation/qxhtl/dsc/WideToUtf8.h"

namespace sysapicpp {
namespace {

// [text, end) is zero-terminated.
void convertToUtf8(const wchar_t* text, const wchar_t* end, std::string& out) {
    out.assign(qx::dsc::WideToUtf8Length(text), '\0');
    // Trims the string to the length the conversion reports.
    out.resize(qx::dsc::WideToUtf8(text, end, out.data(), out.data() + out.size()));
}

}  // namespace

std::size_t utf8PrefixLength(const char* text, std::size_t length, std::size_t limit) {
    return qxsstutf8::prefixLengthAtSequenceStart({text, length}, limit);
}

void toWideString(const char* text, std::size_t length, qx::dsc::StringBase& out) {
    if (length == 0) {
        out.assign(nullptr);
        return;
    }
    // The cut falls at the start of a character, so an overlong text does not end in half a
    // sequence.
    const char* end = text + utf8PrefixLength(text, length, kLongestConvertedText);
    // One element more than needed stays zero as terminator: "ab" takes three, and the conversion
    // may fill two.
    std::vector<wchar_t> wide(qx::dsc::Utf8ToWideLength(text, end) + 1, L'\0');
    qx::dsc::Utf8ToWide(text, end, wide.data(), wide.data() + wide.size() - 1);
    out.assign(wide.data());
}

qx::dsc::StringBase toWideString(const std::string& text) {
    qx::dsc::StringBase wide;
    toWideString(text.data(), text.size(), wide);
    return wide;
}

void toUtf8(const qx::dsc::StringBase& text, std::string& out) {
    convertToUtf8(text.c_str(), text.end(), out);
}

std::string toUtf8(const wchar_t* text) {
    std::string utf8;
    if (text)
        convertToUtf8(text, text + std::wcslen(text), utf8);
    return utf8;
}

}  // namespace sysapicpp
