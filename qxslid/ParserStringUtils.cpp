/*
 * Provides the scanning and conversion steps for option texts. Tokens are cut out by readToken,
 * which advances the caller's cursor, and their text can then go to the conversions. The narrower
 * integer conversions build on the wider ones, so digit checking and 64-bit overflow are handled
 * once, in toUInt64. Results are written only after the last check has passed.
 */
#include "qxslid/ParserStringUtils.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

char lower(char c) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::size_t findIgnoringCase(std::string_view text, std::string_view word, std::size_t from) {
    // The bound keeps a whole word inside the text, so a word longer than the text is not found.
    for (std::size_t at = from; at + word.size() <= text.size(); ++at) {
        if (equalIgnoringCase(text.substr(at, word.size()), word))
            return at;
    }
    return std::string_view::npos;
}

bool readToken(std::string_view text, std::size_t& cursor, std::size_t end, char separator,
               std::string& token, qxerr::Status& status) {
    if (status.isError() || cursor >= end)
        return false;
    // With ';' and "a:1; b:2", the first call gives "a:1" and cursor 4, the second "b:2" and
    // cursor 8, the end. One separator right at the end is accepted, but the gap in "a;;b" raises.
    const std::size_t found = text.substr(0, end).find(separator, cursor);
    const std::size_t tokenEnd = found == std::string_view::npos ? end : found;
    const std::string_view candidate = trimmed(text.substr(cursor, tokenEnd - cursor));
    if (candidate.empty()) {
        raiseBadOptionValue(status);
        return false;
    }
    token.assign(candidate);
    cursor = tokenEnd == end ? end : tokenEnd + 1;
    return true;
}

void toUInt64(std::string_view text, std::uint64_t& value, qxerr::Status& status) {
    if (status.isError())
        return;
    if (text.empty() || text.front() == '-' || !std::all_of(text.begin(), text.end(), isDigit)) {
        raiseBadOptionValue(status);
        return;
    }
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t result = 0;
    for (char digit : text) {
        const auto d = static_cast<std::uint64_t>(digit - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently: after
        // 1844674407370955161 a digit 5 still fits and a 6 is refused.
        if (result > (kLimit - d) / 10) {
            raiseBadOptionValue(status);
            return;
        }
        result = result * 10 + d;
    }
    value = result;
}

void toUInt32(std::string_view text, std::uint32_t& value, qxerr::Status& status) {
    // Converts into a local, so that a refused value such as 4294967296 leaves the caller's
    // variable alone.
    std::uint64_t wide = 0;
    toUInt64(text, wide, status);
    if (status.isError())
        return;
    if (wide > std::numeric_limits<std::uint32_t>::max()) {
        raiseBadOptionValue(status);
        return;
    }
    value = static_cast<std::uint32_t>(wide);
}

void toInt64(std::string_view text, std::int64_t& value, qxerr::Status& status) {
    if (status.isError())
        return;
    if (text.empty() || text == "-") {
        raiseBadOptionValue(status);
        return;
    }
    const bool negative = text.front() == '-';
    std::uint64_t magnitude = 0;
    // Only one sign is removed; in "--5" the second '-' reaches toUInt64 and is refused.
    toUInt64(negative ? text.substr(1) : text, magnitude, status);
    if (status.isError())
        return;
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        raiseBadOptionValue(status);
        return;
    }
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    value = negative ? -signedMagnitude : signedMagnitude;
}

void toInt32(std::string_view text, std::int32_t& value, qxerr::Status& status) {
    std::int64_t wide = 0;
    toInt64(text, wide, status);
    if (status.isError())
        return;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        raiseBadOptionValue(status);
        return;
    }
    value = static_cast<std::int32_t>(wide);
}

void toBoolean(std::string_view text, bool& value, qxerr::Status& status) {
    if (status.isError())
        return;
    for (std::string_view yes : {"1", "VI_TRUE", "true"}) {
        if (equalIgnoringCase(text, yes)) {
            value = true;
            return;
        }
    }
    for (std::string_view no : {"0", "VI_FALSE", "false"}) {
        if (equalIgnoringCase(text, no)) {
            value = false;
            return;
        }
    }
    raiseBadOptionValue(status);
}

}  // namespace qxslid
