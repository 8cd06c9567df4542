#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "experts/VelmarQXFgenExpert.h"
#include "tests/builders/components/common/OutputPathFixture.h"
#include "tests/experts/FixtureBoard.h"
#include "tests/experts/UnexpectedBoard.h"
#include "tests/frameworks/midt/TreeProbes.h"

// A driver session's collaborators of the device expert, over a board and a waveform engine that record
// what the expert asks of them.
namespace qxVelmarQXFgenPlugin::test {

class RecordingWfmEngine : public UnexpectedWfmEngine {
public:
    std::int32_t getState() override { return state; }
    void applyInstanceSettings(const ChannelEngineSettingsList& settings) override {
        calls.push_back("apply " + std::to_string(settings.size()));
        applied = settings;
    }
    void prepare() override { calls.push_back("prepare"); }

    std::int32_t state = kEnginePrepared;
    std::vector<std::string> calls;
    ChannelEngineSettingsList applied;
};

class ExpertBoard : public UnexpectedBoard {
public:
    explicit ExpertBoard(std::vector<std::uint32_t> channels) : current(channels) {
        static_cast<DeviceInfoRecord&>(info) = FixtureBoard{}.record();
        info.channelCount = channels.size();
    }

    const VelmarHardwareDeviceInfo& getDeviceInfoRecord() override {
        if (recordFailure != 0)
            QXERR_THROW(recordFailure, "recordFailure");
        return info;
    }
    std::uint64_t getBoardChannelCount() override { return info.channelCount; }
    bool hasCapability1() override { return info.wfmEngineSupport != 0; }
    bool hasCapability2() override { return info.ncoEngineSupport != 0; }
    WfmGenerationEngineInterface& getWfmGenerationEngine() override { return engine; }
    FrequencyListGenerationEngineInterface& getFrequencyListGenerationEngine() override {
        return frequencyListEngine;
    }
    const HardwareSettings& getCurrentSettings() override { return current; }

    VelmarHardwareDeviceInfo info;
    std::int32_t recordFailure = 0;
    RecordingWfmEngine engine;
    FixtureFrequencyListEngine frequencyListEngine;
    HardwareSettings current;
};

class ExpertFixture : public ::testing::Test {
protected:
    explicit ExpertFixture(std::vector<std::int32_t> channels = {0, 1})
        : table(channels), settings(unsignedOf(channels)), nodes(settings), board(unsignedOf(channels)) {}

    static std::vector<std::uint32_t> unsignedOf(const std::vector<std::int32_t>& channels) {
        return {channels.begin(), channels.end()};
    }

    void build(const std::string& routingDeviceName = "Dev1") {
        expert.reset();
        expert = std::make_unique<VelmarQXFgenExpert>(routingDeviceName, bitfilePath, context, lock, settings,
                                                      nodes, machine, registry, board, 7, 0x78DA, delay);
    }

    ChanCapInfo table;
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    HardwareSettings settings;
    HardwareSettingsNodes nodes;
    ExpertBoard board;
    struct NoTransitions : amiss::SessionStateTransitionInterface {
        void verify() override {}
        void unverify() override {}
        void commit() override {}
        void uncommit() override {}
        void initiate() override {}
        void abort() override {}
    } transitions;
    amiss::SmartSessionStateTransition machine{static_cast<std::int32_t>(0xBFFA2001), board, transitions};
    midt::test::SessionRegistry registry;
    LockstepCommittedDelay delay;
    const std::string bitfilePath = "/opt/qx/bitfiles/qx6634.lvbitx";
    std::unique_ptr<VelmarQXFgenExpert> expert;
};

}  // namespace qxVelmarQXFgenPlugin::test
