#pragma once

#include "foundation/qxhtl/dsc/StringBase.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace qx::dsc {

// Parses the braced form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits in either case). Throws
// exception::BadGuidString: line 222 for a text not 38 characters long, 245 for a bad character.
GUID parseGuid(const StringBase& text);

}  // namespace qx::dsc
