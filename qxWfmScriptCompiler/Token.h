#pragma once

#include <cstdint>
#include <string_view>

namespace qxwfmscriptcompiler {

// Token kinds; the numbers of generate, repeat, wait and clear are also the instruction kinds of the
// parse tree.
enum TokenKind : std::int32_t {
    kIdentifier = 0,
    kScriptKeyword = 1,
    kEndKeyword = 2,
    kGenerateKeyword = 3,
    kSubsetKeyword = 4,
    kRepeatKeyword = 5,
    kForeverKeyword = 6,
    kUntilKeyword = 7,
    kWaitKeyword = 8,
    kClearKeyword = 9,
    kNumber = 10,
    kMarkerName = 11,
    kTriggerName = 12,
    kOpenParenthesis = 13,
    kCloseParenthesis = 14,
    kComma = 15,
    kEndOfText = 16,
    kIfKeyword = 17,
    kElseKeyword = 18,
    kBreakKeyword = 19,
    kOnKeyword = 20,
    kStreamKeyword = 21,
};

struct Token {
    std::int32_t kind = kEndOfText;
    std::string_view text;    // as written, in the lexer's copy of the text; empty at its end
    std::int32_t value = 0;   // a number's value, a marker's or trigger's index, else 0
    std::int32_t line = 1;    // of the first character, from 1
    std::int32_t column = 1;  // byte column of the first character, from 1
};

// Any token but numbers, punctuation and the end of the text: it may serve as a name.
constexpr bool isWordToken(std::int32_t kind) {
    return kind != kNumber && kind != kOpenParenthesis && kind != kCloseParenthesis && kind != kComma &&
           kind != kEndOfText;
}

}  // namespace qxwfmscriptcompiler
