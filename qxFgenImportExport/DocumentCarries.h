#pragma once

#include <cstdint>

namespace qxFgenImportExport {

// Whether a document carries the table entry's waveform: one created from a file and not allocated under a
// user-given name. A document never names another, since its import could not make it.
template <class Entry>
bool documentCarries(const Entry& entry) {
    constexpr std::uint32_t kNotFromFile = 0;
    return !entry.wasNamedByUser() && entry.getCreationRecord().fileType != kNotFromFile;
}

}  // namespace qxFgenImportExport
