/*
 * Cuts '\n' and '\r', in any mix, off a text in place; the tail goes first, so a text of nothing
 * but line ends is already empty when its front is scanned.
 */
#include "foundation/qxxlator/LineEnds.h"

namespace qxxlator {
namespace {

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

void trimTrailingLineEnds(qxhtl::BasicString& text) {
    std::uint64_t end = text.length();
    while (end > 0 && isLineEnd(text.c_str()[end - 1]))
        --end;
    text.erase(end, text.length() - end);
}

void trimLineEnds(qxhtl::BasicString& text) {
    trimTrailingLineEnds(text);
    std::uint64_t begin = 0;
    while (begin < text.length() && isLineEnd(text.c_str()[begin]))
        ++begin;
    text.erase(0, begin);
}

}  // namespace qxxlator
