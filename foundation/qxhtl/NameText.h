#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/qxerr/Status.h"

// The names callers give the driver (resource names, device paths), checked before they reach a service that
// reads them as text. A name that is not text is the caller's mistake: it is refused with -52027 (the text is
// not valid in its encoding), naming the parameter and the name as visibleBytes shows it. Any thread; the
// conversion reads the process locale, which must not change meanwhile.
namespace qxsstutf8 {

// The name, given in the process locale's encoding, in UTF-8; empty for null. Other failures of the
// conversion (-52000 when memory runs out) are raised the same way.
std::string nameInUtf8(const char* name, const char* parameterName);

// Refuses a name, given in UTF-8, that is not well-formed UTF-8; null is left to the caller's own check. The
// status-passing form raises the refusal into status (doing nothing when it holds an error) and answers
// whether the name may be used.
void requireUtf8Name(const char* name, const char* parameterName);
bool checkUtf8Name(const char* name, const char* parameterName, qxerr::Status& status);

// The text with every byte outside a well-formed UTF-8 sequence written as \xHH, so that it can be shown.
std::string visibleBytes(std::string_view text);

// The length of the longest start of a text, at most `limit` bytes, that ends neither inside a character nor
// inside a \xHH that shows a byte, so that a text cut there still shows every byte it keeps.
std::size_t visiblePrefixLength(std::string_view text, std::size_t limit) noexcept;

}  // namespace qxsstutf8
