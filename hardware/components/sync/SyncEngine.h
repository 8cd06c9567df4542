/*
 * Implements the Lockstep operations on a shared driver proxy, keeping locally just the configured
 * divisor and the figures needed to turn a measurement into seconds.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "hardware/components/sync/FTDCMeasurementComputer.h"
#include "hardware/components/sync/SyncInterface.h"

namespace qxVelmarQXFgenPlugin {

// The sync engine that makeSyncEngine builds; see SyncInterface.
class SyncEngine final : public SyncInterface {
public:
    SyncEngine(std::uint32_t instance, std::shared_ptr<VelmarDriverProxyInterface> driverProxy,
               double synchronisationClockRate);

    void configureLockstepDivisor(std::uint32_t positivePart, std::uint32_t negativePart) override;
    void lockstepStep1() override;
    void lockstepStep2() override;
    void lockstepStep3() override;
    double measureLockstepTime(std::uint32_t value) override;
    void adjustLockstepDelay(std::uint32_t value, std::uint32_t value2) override;

    std::uint32_t lockstepDivisor() const override { return lockstepDivisor_; }

private:
    // In hertz; measureLockstepTime takes its reciprocal as the stop clock's period.
    double synchronisationClockRate_;
    std::uint32_t instance_;
    std::shared_ptr<VelmarDriverProxyInterface> driverProxy_;
    qxftdc::FTDCMeasurementComputer measurementComputer_;
    // Sum of the two parts last accepted by the driver, 0 until then; measureLockstepTime refuses
    // to run while it is 0.
    std::uint32_t lockstepDivisor_ = 0;
};

}  // namespace qxVelmarQXFgenPlugin
