#pragma once

namespace qxwgen {

// Whether two NUL-terminated names are equal ignoring case (a null name is the empty one). Any thread.
bool equalsIgnoringCase(const char* a, const char* b);

}  // namespace qxwgen
