#pragma once

#include <cstdint>

#include "foundation/FixedPoint/FXP.h"

namespace qxftdc {

// Turns the raw readings of the board's time-to-digital converter into seconds: two fine times counted
// in periods of the measurement clock, and a count of stop-clock periods. A plain value; any thread.
class FTDCMeasurementComputer {
public:
    // The measurement clock is mclkTimebaseRate * mclkMultiplier / mclkDivisor; the start offset is
    // startCycles + 5 periods of the start clock. Refuses zero or non-positive arguments with -52005.
    FTDCMeasurementComputer(std::uint64_t mclkMultiplier, std::uint64_t mclkDivisor,
                            std::uint64_t startCycles, double mclkTimebaseRate, double startClockRate);
    virtual ~FTDCMeasurementComputer() = default;

    // The measured time, moved by whole stop-pulse periods (at most two either way) into the first
    // window above zero. Refuses non-positive periods with -52005.
    double computeMeasurement(const FXP& firstFineTime, const FXP& secondFineTime,
                              std::uint64_t stopClockCount, double stopClockPeriod,
                              double stopPulsePeriod) const;

    double mclkPeriod() const { return mclkPeriod_; }
    double startOffset() const { return startOffset_; }

private:
    double mclkTimebaseRate_;
    std::uint64_t mclkMultiplier_;
    std::uint64_t mclkDivisor_;
    double startOffset_ = 0.0;
    double mclkPeriod_ = 0.0;
};

}  // namespace qxftdc
