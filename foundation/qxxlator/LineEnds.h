#pragma once

#include "foundation/qxhtl/BasicString.h"

namespace qxxlator {

// Removes carriage returns and line feeds from the end of the text.
void trimTrailingLineEnds(qxhtl::BasicString& text);
// Removes carriage returns and line feeds from both ends of the text.
void trimLineEnds(qxhtl::BasicString& text);

}  // namespace qxxlator
