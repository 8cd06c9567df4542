/*
 * Cuts a script text into tokens, each with the line and column of its first byte. setText()
 * copies the text and builds the word table, and nextToken() then skips blanks and comments and
 * reads either one punctuation byte or a whole word. A word is looked up in the table first and
 * read as a number or a name after that. The position, line and column move together through
 * advanceColumns() and startNextLine(). Token texts are views into the lexer's copy, so they end
 * with the next setText().
 */
#include "qxWfmScriptCompiler/Lexer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "qxWfmScriptCompiler/ScriptCompilerErrors.h"

namespace qxwfmscriptcompiler {
namespace {

// Serves both as the largest number a script may hold, 2147483647, and as the value at which line
// and column stop counting.
constexpr std::int32_t kLargestNumber = std::numeric_limits<std::int32_t>::max();

// The classes of every byte, in one table read once per byte.
enum ByteClass : std::uint8_t { kWordCharacter = 1, kWhiteSpace = 2, kDelimiter = 4 };

// Filled at compile time. A byte not named here keeps class 0: it can neither continue a word nor
// end one, so readWord() refuses it.
constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = kWordCharacter;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c + ('a' - 'A')] = kWordCharacter;
    // White space carries two classes, since it is skipped between tokens and also ends a word.
    for (unsigned char c : {' ', '\t', '\r', '\n'})
        classes[c] = kWhiteSpace | kDelimiter;
    // The slash is a delimiter so that a comment may follow a word without a blank, as in "end//
    // done".
    for (unsigned char c : {'(', ')', ',', '/'})
        classes[c] = kDelimiter;
    return classes;
}();

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool isWordCharacter(unsigned char c) {
    return (kByteClasses[c] & kWordCharacter) != 0;
}
bool isWhiteSpace(unsigned char c) {
    return (kByteClasses[c] & kWhiteSpace) != 0;
}
bool isDelimiter(unsigned char c) {
    return (kByteClasses[c] & kDelimiter) != 0;
}

enum class NumberClass { kNumber, kIdentifier, kInvalidIdentifier, kTooLarge };

// Reads the word from its last byte to its first, as digit weights add up; a word that starts with a
// letter is a name whatever follows. Exact integer arithmetic, so any number of leading zeros is fine.
NumberClass classifyNumber(std::string_view word, std::int32_t& value) {
    // The word must not be empty; readWord() sees to that.
    const bool startsWithDigit = isDigit(static_cast<unsigned char>(word.front()));
    std::uint64_t sum = 0;
    std::uint64_t weight = 1;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const auto c = static_cast<unsigned char>(word[word.size() - 1 - k]);
        if (!isDigit(c))
            return startsWithDigit ? NumberClass::kInvalidIdentifier : NumberClass::kIdentifier;
        const std::uint64_t digit = c - '0';
        // Zeros add nothing and skip the range tests, which is what lets leading zeros run to any
        // length.
        if (digit != 0) {
            // The largest number has ten digits, so a nonzero digit at k = 10 or beyond is already
            // too large. The test also keeps the 64-bit sum from overflowing. "2147483648" gets as
            // far as k = 9, where 147483648 + 2 * 1000000000 passes the limit by one.
            if (k > 9)
                return startsWithDigit ? NumberClass::kTooLarge : NumberClass::kIdentifier;
            sum += digit * weight;
            if (sum > static_cast<std::uint64_t>(kLargestNumber))
                return startsWithDigit ? NumberClass::kTooLarge : NumberClass::kIdentifier;
        }
        // The weight stops growing at 10^10, so a long run of leading zeros cannot overflow it.
        if (k < 10)
            weight *= 10;
    }
    value = static_cast<std::int32_t>(sum);
    return NumberClass::kNumber;
}

// Gives an empty string at the end of the text, where there is no byte to show in an error.
std::string oneByteText(const std::string& text, std::size_t position) {
    return position < text.size() ? std::string(1, text[position]) : std::string();
}

}  // namespace

Lexer::Lexer(const ScriptCompilerSettings& settings) : settings_(settings) {}

void Lexer::setText(const std::string& text) {
    // Built anew for each text, before the first token is read, because classifyWord() depends on
    // it.
    words_.build(settings_);
    text_ = text;
    line_ = 1;
    column_ = 1;
    position_ = 0;
}

// Line and column saturate, so that a text of more than 2^31 bytes cannot overflow them.
void Lexer::advanceColumns(std::size_t count) {
    // Counts bytes, so a tab is one column. The caller must not step over a line feed with this,
    // as the line would not change; startNextLine() does that step.
    position_ += count;
    column_ = static_cast<std::int32_t>(std::min<std::int64_t>(
        kLargestNumber, static_cast<std::int64_t>(column_) + static_cast<std::int64_t>(count)));
}

// Expects the position to be on the line feed, which it consumes.
void Lexer::startNextLine() {
    ++position_;
    line_ = line_ == kLargestNumber ? line_ : line_ + 1;
    column_ = 1;
}

void Lexer::skipWhiteSpace() {
    std::size_t end = position_;
    while (end < text_.size() && isWhiteSpace(byteAt(end))) {
        if (byteAt(end) == '\n') {
            advanceColumns(end - position_);
            position_ = end;
            startNextLine();
        }
        ++end;
    }
    advanceColumns(end - position_);
}

void Lexer::skipWhiteSpaceAndComments() {
    skipWhiteSpace();
    while (!atEnd() && byteAt(position_) == '/') {
        skipComment();
        skipWhiteSpace();
    }
}

void Lexer::skipComment() {
    // Steps over the first slash before looking further, so the error for a lone slash points at
    // the byte behind it.
    advanceColumns(1);
    if (atEnd() || byteAt(position_) != '/') {
        const std::string badValue = oneByteText(text_, position_);
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorKeywordExpectedInScript, line_, column_,
                       [&](qxerr::ElaborationBuilder& builder) {
                           builder.addUsageString("kUsageTypeBadValue", badValue)
                               .addUsageString("kUsageTypePossibleKeywords", "/");
                       });
    }
    // A comment on the last line may lack a line feed; find() then answers npos, which min() turns
    // into the size of the text.
    const std::size_t lineEnd = std::min(text_.find('\n', position_), text_.size());
    advanceColumns(lineEnd - position_);
    if (!atEnd())
        startNextLine();
}

Token Lexer::tokenHere(std::int32_t kind) const {
    Token token;
    token.kind = kind;
    token.line = line_;
    token.column = column_;
    return token;
}

Token Lexer::nextToken() {
    skipWhiteSpaceAndComments();
    // The position stays at the end, so further calls give the end token again.
    if (atEnd())
        return tokenHere(kEndOfText);
    static constexpr struct {
        char text;
        std::int32_t kind;
    } kPunctuation[] = {{'(', kOpenParenthesis}, {')', kCloseParenthesis}, {',', kComma}};
    for (const auto& punctuation : kPunctuation) {
        if (text_[position_] == punctuation.text) {
            Token token = tokenHere(punctuation.kind);
            token.text = std::string_view(text_).substr(position_, 1);
            advanceColumns(1);
            return token;
        }
    }
    return readWord();
}

Token Lexer::readWord() {
    Token word = tokenHere(kIdentifier);
    std::size_t end = position_;
    while (end < text_.size() && isWordCharacter(byteAt(end)))
        ++end;
    // A word may end at a delimiter or at the end of the text. Other bytes raise the error at the
    // start of the word but name the offending byte: "ab_c" is reported at "a" with "_". The test
    // also catches an empty word, since the delimiters were consumed before this call.
    if (end < text_.size() && !isDelimiter(byteAt(end))) {
        const std::string badValue = oneByteText(text_, end);
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorScriptHasInvalidCharacter, word.line, word.column,
                       [&](qxerr::ElaborationBuilder& builder) {
                           builder.addUsageString("kUsageTypeBadValue", badValue);
                       });
    }
    word.text = std::string_view(text_).substr(position_, end - position_);
    classifyWord(word);
    advanceColumns(end - position_);
    return word;
}

void Lexer::classifyWord(Token& word) const {
    // The table comes before the number test, so a word listed there keeps its kind whatever its
    // spelling.
    if (const WordTable::Entry* entry = words_.find(word.text)) {
        word.kind = entry->kind;
        word.value = entry->value;
        return;
    }
    switch (classifyNumber(word.text, word.value)) {
        case NumberClass::kNumber:
            word.kind = kNumber;
            return;
        case NumberClass::kIdentifier:
            word.kind = kIdentifier;
            // classifyNumber() sets the value for numbers alone, so a name gets its zero here.
            word.value = 0;
            return;
        case NumberClass::kInvalidIdentifier:
            QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorScriptHasInvalidIdentifier, word.line,
                           word.column, [&](qxerr::ElaborationBuilder& builder) {
                               builder.addUsageString("kUsageTypeInvalidIdentifier", std::string(word.text));
                           });
        case NumberClass::kTooLarge:
            QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorIntegerExpectedInScript, word.line, word.column,
                           [&](qxerr::ElaborationBuilder& builder) {
                               builder.addUsageString("kUsageTypeBadValue", std::string(word.text))
                                   .addUsageInt32("kUsageTypeMinValue", 0)
                                   .addUsageDouble("kUsageTypeMaxValue", kLargestNumber);
                           });
    }
}

}  // namespace qxwfmscriptcompiler
