/*
 * Carries out the Lockstep operations of one engine instance through the driver proxy, with each
 * driver call wrapped so that a failing status becomes an exception. configureLockstepDivisor must
 * have stored a non-zero sum before measureLockstepTime runs, because that divisor sets the pulse
 * period by which the measurement computer shifts its result. A measurement reads raw words from
 * the driver, turns them into fixed-point values and hands them over with the stop clock's count
 * and period.
 */
#include "hardware/components/sync/SyncEngine.h"

#include <bit>
#include <limits>
#include <utility>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "hardware/components/sync/InvalidParameter.h"
#include "hardware/driverProxy/BoardCapabilities.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// throwInvalidParameter raises the platform's invalid-parameter code under the site's text.
static_assert(qxerr::catalogue::qxapalerr_invalidParameter_tStatus.code ==
              qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_invalidParameter);

// The converter's measurement clock: 40 MHz * 496 / 135; it starts 4 + 5 periods of the 100 MHz start
// clock after the start event.
constexpr std::uint64_t kMclkMultiplier = 496;
// One period of the resulting clock is 135 / (40 MHz * 496), about 6.8 ns.
constexpr std::uint64_t kMclkDivisor = 135;
constexpr std::uint64_t kStartCycles = 4;
constexpr double kMclkTimebaseRate = 4e7;
constexpr double kStartClockRate = 1e8;

// Method 0x51 carries each fine time as the 16-byte wire form of a fixed-point value.
static_assert(sizeof(Method51Words) == sizeof(FxpWire));

// The bit cast copies the wire form unchanged and compiles only while both types have the same
// size and are trivially copyable.
Method51Words toWords(const FXP& value) {
    return std::bit_cast<Method51Words>(FxpWire::from(value));
}

FXP fromWords(const Method51Words& words) {
    return std::bit_cast<FxpWire>(words).toFxp();
}

// The engine divides by the sum of the parts as a 32-bit number: a sum past it would wrap to a small divisor.
void requireDivisorSumFits(std::uint32_t positivePart, std::uint32_t negativePart) {
    constexpr std::uint32_t kGreatestSum = std::numeric_limits<std::uint32_t>::max();
    // The limit is reduced instead of adding the parts, since the addition itself could wrap. For
    // parts 4294967295 and 1 the right side is 4294967294, so the pair is refused; a plain sum
    // would be 0.
    if (positivePart <= kGreatestSum - negativePart)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", "firstDivisorPart")
            .addUsageUInt32("kUsageTypeRequestedValue", positivePart)
            .addUsageString("kUsageTypeParameterName", "secondDivisorPart")
            .addUsageUInt32("kUsageTypeRequestedValue", negativePart)
            .addUsageUInt32("kUsageTypeMaxValue", kGreatestSum)
            .addComment("The two parts of the divisor add up to more than its 32 bits hold.");
    });
}

}  // namespace

void requireLockstepDivisor(const SyncInterface& sync) {
    // Two zero parts pass the sum check; if the driver accepts them, the 0 then stored reads here
    // as no divisor.
    if (sync.lockstepDivisor() != 0)
        return;
    throwInvalidParameter(QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter_tStatus),
                          "SyncEngine", "lockstepDivisor is not greater than 0",
                          "No Lockstep divisor is configured");
}

std::unique_ptr<SyncInterface> makeSyncEngine(std::shared_ptr<VelmarDriverProxyInterface> driverProxy,
                                              double synchronisationClockRate) {
    return std::make_unique<SyncEngine>(0, std::move(driverProxy), synchronisationClockRate);
}

SyncEngine::SyncEngine(std::uint32_t instance, std::shared_ptr<VelmarDriverProxyInterface> driverProxy,
                       double synchronisationClockRate)
    : synchronisationClockRate_(synchronisationClockRate),
      instance_(instance),
      driverProxy_(std::move(driverProxy)),
      measurementComputer_(kMclkMultiplier, kMclkDivisor, kStartCycles, kMclkTimebaseRate, kStartClockRate) {}

void SyncEngine::configureLockstepDivisor(std::uint32_t positivePart, std::uint32_t negativePart) {
    requireDivisorSumFits(positivePart, negativePart);
    qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) {
        driverProxy_->configureLockstepDivisor(instance_, positivePart, negativePart, status);
    });
    // Stored only after the driver has accepted the parts, so a failed call leaves the former
    // divisor in use for measurements. The sum cannot wrap after the check above.
    lockstepDivisor_ = positivePart + negativePart;
}

void SyncEngine::lockstepStep1() {
    qxwgen::throwingCall(
        [&](nQXAPALS100::tStatus& status) { driverProxy_->runFirstLockstepStep(instance_, status); });
}

void SyncEngine::lockstepStep2() {
    qxwgen::throwingCall(
        [&](nQXAPALS100::tStatus& status) { driverProxy_->runSecondLockstepStep(instance_, status); });
}

void SyncEngine::lockstepStep3() {
    qxwgen::throwingCall(
        [&](nQXAPALS100::tStatus& status) { driverProxy_->runThirdLockstepStep(instance_, status); });
}

double SyncEngine::measureLockstepTime(std::uint32_t value) {
    // Comes before the driver call: with divisor 0 the pulse period would be 0, which
    // computeMeasurement refuses only after the board has been read.
    requireLockstepDivisor(*this);
    Method51Words first = toWords(FXP{});
    Method51Words second = toWords(FXP{});
    std::uint64_t stopClockCount = 0;
    qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) {
        driverProxy_->readLockstepClockCounts(instance_, value, first, second, stopClockCount, status);
    });
    const double stopClockPeriod = 1.0 / synchronisationClockRate_;
    // The pulse period is the divisor times the stop clock's period: at 100 MHz and divisor 10 the
    // two periods are 100 ns and 10 ns.
    return measurementComputer_.computeMeasurement(fromWords(first), fromWords(second), stopClockCount,
                                                   stopClockPeriod, lockstepDivisor_ * stopClockPeriod);
}

void SyncEngine::adjustLockstepDelay(std::uint32_t value, std::uint32_t value2) {
    qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) {
        driverProxy_->adjustLockstepDelay(instance_, value, value2, status);
    });
}

}  // namespace qxVelmarQXFgenPlugin
