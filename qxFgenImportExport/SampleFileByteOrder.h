#pragma once

#include <cstdint>
#include <optional>

#include "foundation/qxerr/ErrorSite.h"

namespace qxFgenImportExport {

// The byte orders a waveform's sample file is read in: 0 little-endian, 1 big-endian. A file waveform made
// by the API and one listed in an imported document take the same orders.
// Raises 0xBFFA0010 from `site`, giving the orders taken and the one given, for any other order or none.
void checkSampleFileByteOrder(std::optional<std::int32_t> byteOrder, const qxerr::ErrorSite& site);

}  // namespace qxFgenImportExport
