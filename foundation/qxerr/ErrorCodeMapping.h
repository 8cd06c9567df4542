#pragma once

#include <cstdint>

// Moves the platform codes (magnitudes 52000 to 52256) and the generic codes (89100 to 89199) into the
// driver's public code space before a code leaves an exported function, and back for the message
// translator. Errors map to 0xBFFA...., warnings to 0x3FFA....; other codes pass unchanged, so
// unmapping a mapped code always gives the code back. Pure functions; any thread.
namespace qxzyl {

std::int32_t mapErrorCode(std::int32_t code);
// Replaces code by its mapping and answers it.
std::int32_t mapErrorCodeInPlace(std::int32_t& code);
std::int32_t unmapErrorCode(std::int32_t publicCode);

}  // namespace qxzyl
