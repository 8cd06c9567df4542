/*
 * Refuses an alias by throwing, and returns normally when it passes. The general name check runs
 * first; the UTF-8 scan then walks the text sequence by sequence, and the offset where it stops is
 * both the verdict and the position given in the error.
 */
#include "config-plugin/qxjsonconfig/AliasCheck.h"

#include <cstddef>
#include <string_view>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ThrowingStatus.h"
#include "foundation/qxhtl/Utf8Validation.h"
#include "qxWfmScriptCompiler/qxcheckname/CheckName.h"

namespace qxjsonconfig {
namespace {

constexpr std::size_t kMaxAliasLength = 254;

// Where the first sequence that is not well-formed UTF-8 starts; the length when there is none.
std::size_t firstMalformedByte(std::string_view text) {
    // For example, a one-byte letter, a two-byte letter and then the byte 0xFF move the position
    // to 1 and 3, and 3 is returned.
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t length = qxsstutf8::wellFormedSequenceLength(text.substr(position));
        // A length of zero must end the loop, as the position would no longer advance.
        if (length == 0)
            break;
        position += length;
    }
    return position;
}

}  // namespace

void requireValidAlias(const std::string& alias) {
    {
        qxerr::ThrowingStatus status;
        qxcheckname::checkName(alias.c_str(), false, kMaxAliasLength, status);
    }
    const std::size_t malformed = firstMalformedByte(alias);
    // An offset equal to the size means that the whole text was accepted; an empty alias gives 0
    // for both and passes this test.
    if (malformed < alias.size())
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorInvalidCharInString, [&](qxerr::ElaborationBuilder& builder) {
                builder.addUsageUInt64("kUsageTypePositionOfInvalidCharacter", malformed)
                    .addUsageString("kUsageTypeInvalidString", alias)
                    .addComment(
                        "The name is not valid UTF-8: it holds a surrogate, a code point above U+10FFFF or a "
                        "malformed sequence");
            });
}

}  // namespace qxjsonconfig
