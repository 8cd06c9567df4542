#pragma once

#include <cstdint>

namespace qxark {

// The platform code of an unknown selector (attribute name, reset type, topography name), raised under
// the error constant "qxpalerr_badSelector".
inline constexpr std::int32_t qxpalerr_badSelector = -50003;
// The kernel driver's answer to a reservation that conflicts with reservations of other sessions.
inline constexpr std::int32_t kReservationConflict = -89137;

}  // namespace qxark
