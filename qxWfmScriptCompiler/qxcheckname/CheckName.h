#pragma once

#include <cstddef>

#include "foundation/qxerr/Status.h"

namespace qxcheckname {

// Records in `status` the first rule that a waveform or object name breaks: null, empty, a control or
// punctuation character (the hyphen and the underscore pass), a space (a leading or trailing one when
// spaces are allowed), a leading underscore, more than maxLength bytes. An error already held stays.
// Throws nothing; may be called from any thread.
void checkName(const char* name, bool allowSpaces, std::size_t maxLength, qxerr::Status& status);

}  // namespace qxcheckname
