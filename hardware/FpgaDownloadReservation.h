#pragma once

#include <cstdint>
#include <memory>

#include "hardware/driverProxy/VelmarDriverProxyInterface.h"

// The kernel driver's reservations of a board (FPGA download, waveform write): asked for again and again,
// yielding the processor between attempts and never sleeping, until granted or until the deadline.
namespace qxVelmarQXFgenPlugin {

using TryReserveMethod = bool (VelmarDriverProxyInterface::*)(nQXAPALS100::tStatus&);

inline constexpr std::uint64_t kFpgaDownloadReservationTimeoutMs = 10000;

// At least one attempt is made, also with a timeout of 0. A driver error ends the wait with that error
// (unless an exception is already propagating); not granted by the deadline: 0xBFFA9084 with
// `timeoutComment`.
void waitForReservation(VelmarDriverProxyInterface& proxy, TryReserveMethod tryReserve, std::uint64_t timeoutMs,
                        const char* timeoutComment);

// Driver method 0x55 for up to 10 s.
void reserveFpgaDownload(const std::shared_ptr<VelmarDriverProxyInterface>& proxy);
// Driver method 0x56; while an exception propagates its failure is dropped.
void releaseFpgaDownloadReservation(const std::shared_ptr<VelmarDriverProxyInterface>& proxy);

}  // namespace qxVelmarQXFgenPlugin
