/*
 * Checks a name against its rules in a fixed order and records the first broken one in the status.
 * checkName deals with null and empty names first, so that checkCharacters may look at the first
 * and last byte; the underscore and length rules follow only when the characters pass. The
 * character table is computed at compile time.
 */
#include "qxWfmScriptCompiler/qxcheckname/CheckName.h"

#include <array>
#include <cstring>
#include <string_view>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxcheckname {
namespace {

// Control characters, DEL and every printable ASCII punctuation character but '-' and '_'. Letters,
// digits, the space and every byte from 0x80 up pass.
constexpr std::array<bool, 256> kInvalidCharacters = [] {
    std::array<bool, 256> invalid{};
    // The ranges leave out 0x20, because the space has its own rules in checkCharacters. 0x00
    // needs no entry, as strlen ends the text there.
    constexpr struct {
        unsigned first;
        unsigned last;
    } kRanges[] = {{0x01, 0x1F}, {0x21, 0x2C}, {0x2E, 0x2F}, {0x3A, 0x40},
                   {0x5B, 0x5E}, {0x60, 0x60}, {0x7B, 0x7F}};
    for (const auto& range : kRanges) {
        for (unsigned c = range.first; c <= range.last; ++c)
            invalid[c] = true;
    }
    return invalid;
}();

void raiseInvalidCharacter(qxerr::Status& status, std::string_view name, std::size_t position,
                           const char* comment) {
    auto builder = QXERR_RAISE_ENTRY(status, qxerr::catalogue::kErrorInvalidCharInString);
    // Passing data() without a length relies on the view reaching to the end of a null-terminated
    // string, as the one made in checkName does.
    builder.addUsageUInt64("kUsageTypePositionOfInvalidCharacter", position)
        .addUsageString("kUsageTypeInvalidString", name.data());
    if (comment)
        builder.addComment(comment);
}

// Answers whether a rule was broken (and recorded).
bool checkCharacters(std::string_view name, bool allowSpaces, qxerr::Status& status) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Without the cast, a byte from 0x80 up could be a negative char and index outside the
        // table.
        if (kInvalidCharacters[static_cast<unsigned char>(name[i])]) {
            raiseInvalidCharacter(status, name, i, nullptr);
            return true;
        }
    }
    if (!allowSpaces) {
        // A space anywhere counts here, so "a b" is reported at position 1.
        const std::size_t space = name.find(' ');
        if (space == std::string_view::npos)
            return false;
        raiseInvalidCharacter(status, name, space, "whitespace is not allowed.");
        return true;
    }
    if (name.front() == ' ') {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::kErrorLeadingSpaceInString)
            .addUsageString("kUsageTypeInvalidString", name.data());
        return true;
    }
    if (name.back() == ' ') {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::kErrorTrailingSpaceInString)
            .addUsageString("kUsageTypeInvalidString", name.data());
        return true;
    }
    return false;
}

}  // namespace

void checkName(const char* name, bool allowSpaces, std::size_t maxLength, qxerr::Status& status) {
    if (!name) {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::kErrorNULLPtr);
        return;
    }
    const std::string_view text(name, std::strlen(name));
    if (text.empty()) {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::kErrorEmptyString);
        return;
    }
    if (checkCharacters(text, allowSpaces, status))
        return;
    // Reached only after the character rules, so "_a!" is reported for the '!' and not for the
    // underscore.
    if (text.front() == '_') {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::kErrorLeadingUnderscoreInString)
            .addUsageString("kUsageTypeInvalidString", name);
        return;
    }
    // Counts bytes, so a letter of two UTF-8 bytes uses up two. A name of exactly maxLength
    // passes.
    if (text.size() > maxLength)
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::kErrorNameTooLong)
            .addUsageUInt64("kUsageTypeMaxLength", maxLength);
}

}  // namespace qxcheckname
