/*
 * Checks how a multi-channel engine spreads one call over its per-channel engines, using fakes
 * that write their calls into one common log. The order of that log shows the rule: the master,
 * channel 0 at first, goes last when work is set up or started and first when it is stopped. The
 * channel list is shared with the engine through a pointer, so a test changes which channels take
 * part simply by editing the list. Fakes can be told to fail, which shows what is still called
 * after an error.
 */
#include "hardware/components/engine/MultiChannelGenerationEngineBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A per-channel engine that logs "<channel> <operation>" into a shared log and fails the operations
// named in `failures`.
class FakeEngine : public GenerationEngineInterface {
public:
    FakeEngine(std::uint32_t channel, std::vector<std::string>& log) : channel_(channel), log_(log) {}

    bool isDone() override { return done; }
    std::uint32_t getInstanceId() override { return channel_; }
    std::int32_t getState() override { return state; }
    bool isReady() override { return ready; }
    void applyInstanceSettings(const ChannelEngineSettingsList&) override { record("apply"); }
    void prepare() override { record("prepare"); }
    // The state changes only after record() returns, so a start that is made to fail leaves the
    // earlier state in place.
    void start() override {
        record("start");
        state = kEngineRunning;
    }
    void stop() override {
        record("stop");
        state = kEnginePrepared;
    }
    void prepareInstance() override { record("prepareInstance"); }
    void invokeInstanceMethod33() override { record("method33"); }
    void invokeInstanceMethod48() override { record("method48"); }
    std::uint32_t getMasterInstanceId() override { return channel_; }
    void updateMaster() override {}

    bool done = true;
    bool ready = true;
    std::int32_t state = kEngineCreated;
    std::set<std::string> failures;

private:
    // The call is logged before it can throw, so failed attempts appear in the log as well.
    void record(const std::string& operation) {
        log_.push_back(std::to_string(channel_) + " " + operation);
        if (failures.contains(operation))
            throw std::runtime_error(operation + " failed");
    }

    std::uint32_t channel_;
    std::vector<std::string>& log_;
};

class MultiChannelFanOutTest : public ::testing::Test {
protected:
    MultiChannelFanOutTest() {
        std::vector<std::unique_ptr<GenerationEngineInterface>> engines;
        for (const std::uint32_t channel : {0u, 1u}) {
            // The engine under test takes ownership of the fakes; the raw pointers kept here only
            // let a test adjust them and are valid as long as that engine lives.
            auto fake = std::make_unique<FakeEngine>(channel, log);
            fakes.push_back(fake.get());
            engines.push_back(std::move(fake));
        }
        engine = std::make_unique<MultiChannelGenerationEngineBase<GenerationEngineInterface>>(
            channels, std::move(engines));
    }

    static std::int32_t codeOf(const std::function<void()>& body) {
        qxerr::Status caught;
        qxtest::expectThrows(body, caught);
        return caught.code;
    }

    std::shared_ptr<ChannelList> channels = std::make_shared<ChannelList>(ChannelList{0, 1});
    // Declared before the engine, and so destroyed after it, because the fakes hold a reference to
    // this log.
    std::vector<std::string> log;
    std::vector<FakeEngine*> fakes;
    std::unique_ptr<MultiChannelGenerationEngineBase<GenerationEngineInterface>> engine;
};

TEST_F(MultiChannelFanOutTest, OthersGoFirstAndTheMasterLast) {
    engine->prepare();
    engine->applyInstanceSettings({});
    engine->invokeInstanceMethod33();
    EXPECT_EQ(log, (std::vector<std::string>{"1 prepare", "0 prepare", "1 apply", "0 apply", "1 method33",
                                             "0 method33"}));
    // With several channels there is no one instance to report, so this call is a fault, while the
    // master's number remains available.
    EXPECT_EQ(codeOf([&] { engine->getInstanceId(); }), qxtest::kErrorSoftwareFault);
    EXPECT_EQ(engine->getMasterInstanceId(), 0u);
}

TEST_F(MultiChannelFanOutTest, ChannelsLeavingTheSharedListTakeNoPart) {
    channels->assign({0});
    engine->prepare();
    // Channel 1 is out of the list, so its unfinished state must not count. Once it is back, one
    // unfinished channel is enough to make the whole engine unfinished.
    fakes[1]->done = false;
    EXPECT_TRUE(engine->isDone());
    EXPECT_EQ(log, std::vector<std::string>{"0 prepare"});

    channels->assign({0, 1});
    EXPECT_FALSE(engine->isDone());
}

TEST_F(MultiChannelFanOutTest, FailedStartStopsBothAndStartsNoMaster) {
    fakes[1]->failures = {"start"};
    EXPECT_THROW(engine->start(), std::runtime_error);
    // Channel 1 fails before the master's turn, so "0 start" is missing. Both are then stopped in
    // the usual stop order, the master first, and the start error still reaches the caller.
    EXPECT_EQ(log, (std::vector<std::string>{"1 start", "0 stop", "1 stop"}));
}

TEST_F(MultiChannelFanOutTest, FailedMasterStopStillStopsTheOther) {
    // The master stops first, so its error has to be held until channel 1 has been stopped and
    // only then passed on.
    fakes[0]->failures = {"stop"};
    try {
        engine->stop();
        ADD_FAILURE() << "stop did not fail";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "stop failed");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"0 stop", "1 stop"}));
}

TEST_F(MultiChannelFanOutTest, ChannelsMustAgreeOnTheState) {
    // Channel 1 is still in the created state, so no common answer exists until both are running.
    fakes[0]->state = kEngineRunning;
    EXPECT_EQ(codeOf([&] { engine->getState(); }), qxtest::kErrorSoftwareFault);
    fakes[1]->state = kEngineRunning;
    EXPECT_EQ(engine->getState(), kEngineRunning);
}

TEST_F(MultiChannelFanOutTest, MasterMovesToAPresentChannel) {
    // The master stays at channel 0 while that channel is present and moves only when it has left
    // the list. With an empty list there is no candidate, which is a fault.
    engine->updateMaster();
    EXPECT_EQ(engine->getMasterInstanceId(), 0u);
    channels->assign({1});
    engine->updateMaster();
    EXPECT_EQ(engine->getMasterInstanceId(), 1u);
    engine->prepare();
    EXPECT_EQ(log, std::vector<std::string>{"1 prepare"});

    channels->clear();
    EXPECT_EQ(codeOf([&] { engine->updateMaster(); }), qxtest::kErrorSoftwareFault);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
