/*
 * Supplies lockstep tests with a session whose board, sync engine and expert write to one shared
 * log, so calls across all three can be checked in order. The constructor builds the board and
 * session, swaps in the recording expert, writes a usable period and multiplier, then empties the
 * log. Tests drive the session and afterwards read the log, the state and the stored delay.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/constants/AttributeIds.h"
#include "hardware/components/sync/SyncInterface.h"
#include "tests/session/SessionFixture.h"

// A driver session whose board has a recording sync engine, with the Lockstep period and its multiplier
// set as the device expert would compute them.
namespace qxVelmarQXFgenPlugin::test {

class RecordingSyncEngine : public SyncInterface {
public:
    explicit RecordingSyncEngine(CallLog& log) : log(log) {}

    // The two arguments are left out of the log entry, so a test sees that the call happened but
    // not with which values.
    void configureLockstepDivisor(std::uint32_t, std::uint32_t) override {
        record("configureLockstepDivisor");
    }
    std::uint32_t lockstepDivisor() const override { return 1; }
    void lockstepStep1() override { record("lockstepStep1"); }
    void lockstepStep2() override { record("lockstepStep2"); }
    void lockstepStep3() override { record("lockstepStep3"); }
    double measureLockstepTime(std::uint32_t value) override {
        record("measureLockstepTime " + std::to_string(value));
        return measuredTime;
    }
    void adjustLockstepDelay(std::uint32_t value, std::uint32_t value2) override {
        record("adjustLockstepDelay " + std::to_string(value) + " " + std::to_string(value2));
    }

    double measuredTime = 4e-6;
    // Runs at the start of every operation; a test makes it throw.
    std::function<void()> fault;
    CallLog& log;

private:
    // The fault runs before the entry is added, so a call made to throw leaves no entry, and
    // measureLockstepTime then returns no value.
    void record(std::string call) {
        if (fault)
            fault();
        log.push_back(std::move(call));
    }
};

class LockstepBoard : public SessionBoard {
public:
    // The parameter log goes to both the base and the engine, which keeps board calls and sync
    // calls in one ordered list.
    LockstepBoard(std::vector<std::uint32_t> channels, CallLog& log)
        : SessionBoard(std::move(channels), log), sync(log) {}
    SyncInterface& getSyncEngine() override { return sync; }

    RecordingSyncEngine sync;
};

class LockstepSessionFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kHandle = 7;

    explicit LockstepSessionFixture(std::uint32_t handle = kHandle)
        : board(std::make_shared<LockstepBoard>(std::vector<std::uint32_t>{0, 1}, log)) {
        session = std::make_shared<VelmarQXFgenSession>(context, lock, "Dev1", "/dev/qxvelmar0", "", board,
                                                        handle, 0x78DA);
        // The session gets a plain pointer to a member. The expert is declared before the session,
        // so it is destroyed only after the fixture has let go of the session.
        session->transitionAdapter().setExpert(&expert);
        // A period of 1e-7 s times 10 gives a span of 1e-6 s, so a delay of 1.5e-6 s wraps to 5e-7
        // s.
        setLockstepTiming(1e-7, 10);
        log.clear();
    }

    // The values the tree would compute for the Lockstep period (seconds) and its multiplier.
    void setLockstepTiming(double period, unsigned int multiplier) {
        atat::AttributeRegistry& registry = session->attributeRegistry();
        registry
            .getAttributeAs<iattr::AttributeInterface<double>>(attributeId::kLockstepFineAdjustmentPeriod, "")
            .setCoerced(period);
        registry
            .getAttributeAs<iattr::AttributeInterface<unsigned int>>(attributeId::kLockstepAdcToFpgaRatio, "")
            .setCoerced(multiplier);
    }

    std::int32_t state() { return session->getStateAccessor()->getState(); }

    double sampleClockDelay() {
        return findPublicAPIAttribute<double>(session->attributeRegistry(),
                                              attributeId::kInternalLockstepDelay, "")
            .getDesired();
    }

    CallLog log;
    ChanCapInfo table{std::vector<std::int32_t>{0, 1}};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    std::shared_ptr<LockstepBoard> board;
    RecordingExpert expert{log};
    std::shared_ptr<VelmarQXFgenSession> session;
};

}  // namespace qxVelmarQXFgenPlugin::test
