#pragma once

#include <cstdint>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxvelmarcaldata {

// Missing or inconsistent self-calibration constants or blob.
using qxzyl::kErrorSelfCalConstsInvalid;
// Invalid external-calibration constants or blob.
using qxzyl::kErrorExtCalConstsInvalid;
// A calibration file that cannot be created or written.
inline constexpr std::int32_t kErrorWritingFile = qxerr::catalogue::ERR_WRITING_FILE.code;

// The record that bad calibration constants come from: the self-calibration (attenuation and offset
// data) or the external calibration (flatness data).
enum class CalConstants { selfCal, externalCal };

// Raises the invalid-constants error of `source`; `elaborate(ElaborationBuilder&)` adds context entries.
template <typename... Elaborate>
[[noreturn]] void throwInvalidCalConstants(CalConstants source, Elaborate&&... elaborate) {
    if (source == CalConstants::selfCal)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSelfCalConstsInvalid,
                          std::forward<Elaborate>(elaborate)...);
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorExtCalConstsInvalid, std::forward<Elaborate>(elaborate)...);
}

}  // namespace qxvelmarcaldata
