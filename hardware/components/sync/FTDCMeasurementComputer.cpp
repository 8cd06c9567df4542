/*
 * Converts time-to-digital converter readings to seconds. The constructor validates the clock
 * figures and derives the clock period and start offset once; computeMeasurement, which changes no
 * state, scales the fine times by that period, adds the coarse count and shifts the sum by pulse
 * periods.
 */
#include "hardware/components/sync/FTDCMeasurementComputer.h"

#include <cmath>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "hardware/components/sync/InvalidParameter.h"

namespace qxftdc {
namespace {

// throwInvalidParameter raises the platform's invalid-parameter code under the site's text.
static_assert(qxerr::catalogue::qxapalerr_invalidParameter.code ==
              qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_invalidParameter);

constexpr char kMember[] = "FTDCMeasurementComputer";

// Callers pass the condition that must hold, so a NaN, for which x > 0.0 is false, is refused too.
void require(bool holds, const char* message) {
    if (!holds)
        qxVelmarQXFgenPlugin::throwInvalidParameter(
            QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter), kMember, message);
}

}  // namespace

FTDCMeasurementComputer::FTDCMeasurementComputer(std::uint64_t mclkMultiplier, std::uint64_t mclkDivisor,
                                                 std::uint64_t startCycles, double mclkTimebaseRate,
                                                 double startClockRate)
    : mclkTimebaseRate_(mclkTimebaseRate), mclkMultiplier_(mclkMultiplier), mclkDivisor_(mclkDivisor) {
    require(mclkDivisor_ != 0, "mclkDivisor is 0");
    require(mclkMultiplier_ != 0, "mclkMultiplier is 0");
    require(mclkTimebaseRate_ > 0.0, "mclkTimebaseRate is not greater than 0.0");
    require(startClockRate > 0.0, "startClockRate is not greater than 0.0");
    mclkPeriod_ =
        static_cast<double>(mclkDivisor_) / (mclkTimebaseRate_ * static_cast<double>(mclkMultiplier_));
    // With 4 start cycles at 100 MHz this is 9 * 10 ns = 90 ns.
    startOffset_ = (static_cast<double>(startCycles) + 5.0) * (1.0 / startClockRate);
}

double FTDCMeasurementComputer::computeMeasurement(const FXP& firstFineTime, const FXP& secondFineTime,
                                                   std::uint64_t stopClockCount, double stopClockPeriod,
                                                   double stopPulsePeriod) const {
    require(stopClockPeriod > 0.0, "stop clock period is not greater than 0.0");
    require(stopPulsePeriod > 0.0, "stop pulse period is not greater than 0.0");
    const double first = firstFineTime.toDouble() * mclkPeriod_;
    const double second = secondFineTime.toDouble() * mclkPeriod_;
    const double fine = first - (second - startOffset_);
    const double coarse = static_cast<double>(stopClockCount) * stopClockPeriod;
    double candidate = 0.0;
    // Candidates rise with k, so the first positive one is the smallest. For a sum of 15 ns and a
    // 10 ns pulse period, k = -2 gives -5 ns and k = -1 returns 5 ns.
    for (int k = -2; k <= 2; ++k) {
        candidate = (k * stopPulsePeriod + coarse) + fine;
        if (candidate > 0.0 || std::isnan(candidate))
            return candidate;
    }
    // Not even two added periods reached above zero; the k = 2 value goes back as it is.
    return candidate;
}

}  // namespace qxftdc
