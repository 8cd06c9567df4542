/*
 * Provides the board, expert and fixture that session tests share. Calls on the board and the
 * expert append their names to one log, which gives tests a single ordered record across both. A
 * derived fixture calls build to create the session, after which it drives the session and
 * inspects the log and the state. Public fields on the board and the expert let a test choose
 * their answers.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "session/VelmarQXFgenSession.h"
#include "tests/experts/ExpertFixture.h"

// A driver session over a board that records what the session asks of it, with the device expert's three
// state operations replaced by a recording stand-in once the session is built.
namespace qxVelmarQXFgenPlugin::test {

using CallLog = std::vector<std::string>;

class SessionBoard : public ExpertBoard {
public:
    SessionBoard(std::vector<std::uint32_t> channels, CallLog& log)
        : ExpertBoard(std::move(channels)), log(log) {}

    // Answers without recording, so polling for the end of generation does not show up in the
    // expected call lists.
    bool isDone() override { return done; }
    void startGeneration() override { record("startGeneration"); }
    void abortGeneration() override { record("abortGeneration"); }
    std::uint32_t readSelfCalibrationCounter() override {
        record("readSelfCalibrationCounter");
        return calibrationValue;
    }
    void reloadSelfCalibrationData() override { record("reloadSelfCalibrationData"); }
    void prepareEngines() override { record("prepareEngines"); }
    void invokeEnginesMethod33() override { record("invokeEnginesMethod33"); }
    void markSettingsUnverified() override { record("markSettingsUnverified"); }
    void sendSoftwareTrigger(std::uint32_t trigger) override {
        record("sendSoftwareTrigger " + std::to_string(trigger));
    }
    double readBoardTemperature() override { return 41.5; }

    // What readSelfCalibrationCounter answers: a change means new self-calibration data.
    std::uint32_t calibrationValue = 7;
    // Stays as the test sets it: startGeneration and abortGeneration do not change it.
    bool done = false;
    CallLog& log;

private:
    void record(std::string call) { log.push_back(std::move(call)); }
};

class RecordingExpert : public QXFgenExpertInterface {
public:
    explicit RecordingExpert(CallLog& log) : log(log) {}

    void verify() override { log.push_back("verify"); }
    void commitSettings() override { log.push_back("commitSettings"); }
    void validateBeforeInitiate() override {
        // Recorded before the possible throw, so a failed validation still appears in the log.
        log.push_back("validateBeforeInitiate");
        if (validationFailure != 0)
            ::qxerr::throwError(static_cast<std::int32_t>(validationFailure),
                                QXERR_SITE("validationFailure"));
    }

    // Zero lets validation pass; any other value is thrown as the error code.
    std::int32_t validationFailure = 0;
    CallLog& log;
};

// The session pointer is null until build has run, so a derived fixture or test must call build
// before state or any session call.
class SessionFixture : public ::testing::Test {
protected:
    // The channel list is needed twice, signed for the table and unsigned for the board, so the
    // second copy is converted element by element from the iterators.
    explicit SessionFixture(std::vector<std::int32_t> channels = {0, 1})
        : table(channels),
          board(std::make_shared<SessionBoard>(std::vector<std::uint32_t>(channels.begin(), channels.end()),
                                               log)) {}

    // Builds the session with the real expert; the recording one takes its place unless realExpert.
    void build(bool realExpert = false) {
        session = std::make_shared<VelmarQXFgenSession>(context, lock, "Dev1", "/dev/qxvelmar0", bitfilePath,
                                                        board, 7, 0x78DA);
        if (!realExpert)
            session->transitionAdapter().setExpert(&expert);
        // Removes whatever was recorded while the session was being built, so that tests start
        // from an empty log.
        log.clear();
    }

    std::int32_t state() { return session->getStateAccessor()->getState(); }

    // Members are built in this order: the board and the expert keep references to the log and the
    // context is made from the table, so both sources come first. The session is last and is
    // therefore released first.
    CallLog log;
    ChanCapInfo table;
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    std::shared_ptr<SessionBoard> board;
    RecordingExpert expert{log};
    const std::string bitfilePath = "/opt/qx/bitfiles/qx6634.lvbitx";
    std::shared_ptr<VelmarQXFgenSession> session;
};

}  // namespace qxVelmarQXFgenPlugin::test
