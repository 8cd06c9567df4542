/*
 * Turns terminal names as given by the owner into the two forms a route setting needs: a full name
 * for the library and a case-folded key for comparing. The caller trims a name, qualifies it and
 * then folds it, so that short and full spellings of one terminal meet in the same key.
 */
#include "rocout/TerminalName.h"

#include "foundation/caseFolding/CaseFolding.h"

namespace rocout {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

void appendUtf8(std::string& text, char32_t codePoint) {
    const auto byte = [&](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        // U+00E9 becomes 0xC3 0xA9: its upper bits, 0x03, go into the lead byte and its lower six,
        // 0x29, into the next.
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string_view trimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    // substr would throw at npos, so text of white space alone is answered with an empty view.
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string qualifyTerminalName(std::string_view name, std::string_view device) {
    if (name.size() > 3 && name.front() == '/' && name.find('/', 1) != std::string_view::npos)
        return std::string(name);
    std::string qualified = "/";
    qualified.append(device).append("/").append(name);
    return qualified;
}

std::string foldedKey(std::string_view name) {
    std::string key;
    // A first estimate only: one code point can fold to several, so the key may grow longer than
    // the name.
    key.reserve(name.size());
    const auto* cursor = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = cursor + name.size();
    while (cursor < end) {
        char32_t folded[qxsstutf8::kMaxFoldedLength];
        const std::size_t count = qxsstutf8::foldCase(qxsstutf8::nextCodePoint(cursor, end), folded);
        for (std::size_t i = 0; i < count; ++i)
            appendUtf8(key, folded[i]);
    }
    return key;
}

}  // namespace rocout
