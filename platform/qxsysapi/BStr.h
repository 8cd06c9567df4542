#pragma once

#include <string>

#include "platform/qxsysapi/qxsysapi.h"

namespace qxsysapi::detail {

// A new length-prefixed copy of the text; null when memory is exhausted.
zySysBStr allocateBStr(const std::wstring& text);
// Stores a copy into `out` (when given); false when memory is exhausted.
bool writeBStr(zySysBStr* out, const std::wstring& text);
void freeBStr(zySysBStr text);
std::wstring textOf(const wchar_t* text);

}  // namespace qxsysapi::detail
