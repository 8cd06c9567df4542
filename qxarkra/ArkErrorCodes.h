#pragma once

#include <cstdint>

namespace qxark {

// The kernel driver's answer to a reservation that conflicts with reservations of other sessions.
inline constexpr std::int32_t kReservationConflict = -89137;

}  // namespace qxark
