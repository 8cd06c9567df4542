#pragma once

#include <cstddef>
#include <string>

#include "hardware/components/sync/ajel/AJELTypes.h"

namespace qxVelmarQXFgenPlugin {

// The texts joined by commas, as they are (count 0 is the empty text); a null array raises 0xBFFF003C.
std::string joinAttributeStrings(const char* const* values, std::size_t count);

// Hands `callback` the comma-separated pieces of `text` (empty pieces dropped, spaces kept; no piece at all
// is one empty piece) with their lengths and a fresh status of its own; an error the callback reports
// there is raised.
void deliverStringList(const std::string& text, void* context, ajelch::AJELListCallback callback);

}  // namespace qxVelmarQXFgenPlugin
