/*
 * Implements the session's part in Lockstep synchronisation: folding a delay into the sample-clock
 * range, turning a relative delay into a shift, and passing the measuring and adjusting steps to
 * the board's sync engine. Both delay calculations rest on the same Lockstep period, read from the
 * attribute registry. Only the sample-clock delay is stored and committed here; the relative shift
 * is just returned.
 */
#include <cmath>

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/sync/SyncInterface.h"
#include "session/QXFgenSession.h"
#include "session/SessionErrors.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Passed unchanged to the sync engine's measurement and adjustment methods.
constexpr std::uint32_t kSyncEngineArgument = 1000;

}  // namespace

void QXFgenSession::computeSampleClockDelay(double delay) {
    refuseWhileGenerating();
    const double period = getLockstepPeriod();
    refreshComputedAttribute(attributeId::kLockstepAdcToFpgaRatio, "");
    const unsigned int multiplier =
        findPublicAPIAttribute<unsigned int>(registry_, attributeId::kLockstepAdcToFpgaRatio, "").get();
    // A delay that is not a number would pass the sign test and reach the board.
    if (multiplier == 0 || std::isnan(delay) || std::isinf(delay) || compareWithTolerance(delay, 0.0) == -1)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    // The remainder is smaller in magnitude than multiplier times period. With a delay of 3 ns, a
    // committed delay of 2 ns, a multiplier of 4 and a period of 1 ns, 5 ns modulo 4 ns stores 1
    // ns.
    const double value =
        std::fmod(delay + getLockstepCommittedDelay()->seconds, static_cast<double>(multiplier) * period);
    // Read before the new value overwrites it, since the handler below has no other source for the
    // old delay.
    const double before =
        findPublicAPIAttribute<double>(registry_, attributeId::kInternalLockstepDelay, "").get();
    setComputedAttribute(attributeId::kInternalLockstepDelay, "", value);
    // A refused commit leaves the delay, and the absolute delays the next verify derives from it, as they were.
    try {
        commit();
    } catch (...) {
        setComputedAttribute(attributeId::kInternalLockstepDelay, "", before);
        throw;
    }
}

// With a period of 10 ns, 3 ns stays 3 ns, -3 ns becomes 7 ns, -10 ns becomes 0 and 12 ns is
// refused. Not-a-number is tested apart from the range, because the comparisons cannot be relied
// on to catch it.
double QXFgenSession::relativeDelayShift(double relativeDelay) {
    const double period = getLockstepPeriod();
    const bool outOfRange = compareWithTolerance(relativeDelay, -period) == -1 ||
                            (!std::isnan(period) && compareWithTolerance(relativeDelay, period) == 1);
    if (outOfRange || std::isnan(relativeDelay)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_IVI, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageDouble("kUsageTypeInvalidValue", relativeDelay)
                .addUsageDouble("kUsageTypeMinValue", -period)
                .addUsageDouble("kUsageTypeMaxValue", period);
        });
    }
    // A negative delay within the tolerance of zero counts as zero and is returned unchanged, not
    // moved almost a whole period later.
    return compareWithTolerance(relativeDelay, 0.0) == -1 ? relativeDelay + period : relativeDelay;
}

void QXFgenSession::lockstepStep1() {
    const std::shared_ptr<VelmarHardwareInterface> board = getHardware();
    board->syncEngine().lockstepStep1();
}

void QXFgenSession::lockstepStep2() {
    const std::shared_ptr<VelmarHardwareInterface> board = getHardware();
    board->syncEngine().lockstepStep2();
}

void QXFgenSession::lockstepStep3() {
    const std::shared_ptr<VelmarHardwareInterface> board = getHardware();
    board->syncEngine().lockstepStep3();
}

// The caller's variable is assigned only when the measurement returns, so an exception leaves it
// as it was.
void QXFgenSession::measureLockstepTime(double& time) {
    const std::shared_ptr<VelmarHardwareInterface> board = getHardware();
    time = board->syncEngine().measureLockstepTime(kSyncEngineArgument);
}

void QXFgenSession::adjustLockstepDelay(std::uint32_t value) {
    const std::shared_ptr<VelmarHardwareInterface> board = getHardware();
    board->syncEngine().adjustLockstepDelay(value, kSyncEngineArgument);
}

}  // namespace qxVelmarQXFgenPlugin
