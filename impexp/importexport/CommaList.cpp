/*
 * Splits comma-separated lists into trimmed names and joins them back, without quoting, so names
 * must not hold commas.
 */
#include "impexp/importexport/CommaList.h"

#include <algorithm>

namespace impexp {

namespace commalist_detail {
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
}

std::string_view trimWhiteSpace(std::string_view text) {
    const auto first = text.find_first_not_of(commalist_detail::kWhiteSpace);
    // Without this check substr would throw on text of white space only.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(commalist_detail::kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> splitCommaList(std::string_view text, EmptyPieces emptyPieces) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    // With <= a trailing comma still yields a last, empty piece. "a, ,b," has the pieces "a", " ",
    // "b" and ""; dropAfterTrimming gives a and b, dropBeforeTrimming gives a, an empty name and
    // b.
    while (begin <= text.size()) {
        const auto comma = std::min(text.find(',', begin), text.size());
        const std::string_view piece = text.substr(begin, comma - begin);
        const std::string_view name = trimWhiteSpace(piece);
        const bool dropped = emptyPieces == EmptyPieces::dropAfterTrimming ? name.empty() : piece.empty();
        if (!dropped)
            names.emplace_back(name);
        begin = comma + 1;
    }
    return names;
}

std::string joinCommaList(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += names[i];
    }
    return joined;
}

}  // namespace impexp
