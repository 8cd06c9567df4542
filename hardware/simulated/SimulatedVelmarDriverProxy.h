#pragma once

#include <cstdint>
#include <memory>

#include "foundation/qxerr/SourceLocation.h"
#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "hardware/simulated/SimulatedBoardMemory.h"
#include "hardware/simulated/SimulatedEngineFlags.h"

namespace qxVelmarQXFgenPlugin {

// The kernel-driver proxy of a simulated board: no device file and no kernel driver; every operation
// answers at once. Most do nothing, some answer fixed values, the capability and memory-geometry records
// are those of the simulated product code, two per-channel flag sets let the engines see their own start
// and stop, and the data a user writes and reads back (user-data area, registers, EEPROM, front ends,
// voltage-reference DAC, reference clock, external-calibration dates, calibration password) is kept for the
// proxy's lifetime (SimulatedBoardMemory). The dates and the password change only with the board's password,
// as on a board: another one merges -52026 (access denied) and keeps everything as it was. It never
// looks at the caller's status before acting.
//
// Operations addressed to a channel or generation instance check it against the channel count: an index
// at or above it merges -52006 into the caller's status (an error already there stays) and changes no
// flag. A null buffer with a size merges -52005 (a bad address) and a user-data write larger than the area
// -52012 (no space); neither keeps anything. Any product code is accepted (codes outside the model range
// answer like a two-channel ZEDo-6634).
//
// Threads: no lock; one board object owns it and calls it under its session's lock.
class SimulatedVelmarDriverProxy final : public VelmarDriverProxyInterface {
public:
    explicit SimulatedVelmarDriverProxy(std::uint32_t productCode);

    static std::shared_ptr<VelmarDriverProxyInterface> create(std::uint32_t productCode);

    std::uint32_t productCode() const { return productCode_; }
    std::uint32_t channelCount() const { return channelCount_; }

    QX_VELMAR_KERNEL_METHODS(QX_KERNEL_OVERRIDE, QX_KERNEL_OVERRIDE, QX_KERNEL_NONE)

private:
    // Answers whether the index names a channel; merges -52006 with `where` when it does not. Every
    // operation addressed to an instance passes here, so here it enters the call log (under the name of
    // the operation that calls).
    bool checkIndex(std::uint32_t index, tStatus& status,
                    const qxerr::SourceLocation& where = qxerr::SourceLocation::current(),
                    const char* operation = __builtin_FUNCTION()) const;

    // Answers whether a buffer of `size` bytes can be reached; merges -52005 with `where` when it cannot.
    static bool checkBuffer(const void* buffer, std::uint32_t size, tStatus& status,
                            const qxerr::SourceLocation& where = qxerr::SourceLocation::current());

    // Answers whether `password` is the board's; merges -52005 for a null text and -52026 (access denied)
    // for another password.
    bool checkPassword(const char* password, tStatus& status,
                       const qxerr::SourceLocation& where = qxerr::SourceLocation::current()) const;

    // Keeps `time` as the calibration date `date` when the password is the board's.
    void writeCalibrationTime(AbsoluteTime CalibrationInfo::*date, const AbsoluteTime& time,
                              const char* password, tStatus& status,
                              const qxerr::SourceLocation& where = qxerr::SourceLocation::current());

    std::uint32_t productCode_;
    std::uint32_t channelCount_;
    SimulatedEngineFlags flags_;
    SimulatedBoardMemory memory_;
};

}  // namespace qxVelmarQXFgenPlugin
