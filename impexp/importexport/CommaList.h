#pragma once

#include <string>
#include <string_view>
#include <vector>

// Channel lists as documents and sessions write them: names separated by ",".
namespace impexp {

// What happens to a piece that holds no name.
enum class EmptyPieces {
    dropAfterTrimming,   // a piece of white space only is dropped too
    dropBeforeTrimming,  // only pieces with nothing between their commas are dropped
};

// The text without leading and trailing white space (space, tab, line feed, vertical tab, form feed,
// carriage return).
std::string_view trimWhiteSpace(std::string_view text);

// The pieces between the commas, each trimmed of white space, in their order.
std::vector<std::string> splitCommaList(std::string_view text, EmptyPieces emptyPieces);

// The names joined by "," without spaces.
std::string joinCommaList(const std::vector<std::string>& names);

}  // namespace impexp
