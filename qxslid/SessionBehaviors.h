#pragma once

#include <cstdint>

namespace qxslid {

// Values of the auto-close and coexistence behaviours of the cross-process session rules, as the
// DriverSetup names them and as the session table stores them.
enum AutoCloseBehavior : std::int32_t {
    kAutoCloseNever = 0,
    kAutoCloseSameProcess = 1,
    kAutoCloseAnyProcess = 2,
    kAutoCloseFromSameProcess = kAutoCloseSameProcess,
    kAutoCloseFromAnyProcess = kAutoCloseAnyProcess
};
enum CoexistenceBehavior : std::int32_t {
    kRespectAutoCloseBehavior = 0,
    kAllowSessionOverlapSameProcess = 1
};

}  // namespace qxslid
