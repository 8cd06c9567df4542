/*
 * Sets up what a device expert needs, so a test can build one and then look at what it asked for.
 * ExpertFixtureOf owns the settings, nodes, registry and board, and build() passes them to a new
 * expert. ExpertFixture picks ExpertBoard, which answers from plain fields that a test may change
 * and logs commit calls as text; its RecordingWfmEngine does the same for the waveform engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "experts/VelmarQXFgenExpert.h"
#include "hardware/VelmarHardware.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/experts/FixtureBoard.h"
#include "tests/experts/UnexpectedBoard.h"
#include "tests/frameworks/midt/TreeProbes.h"
#include "tests/support/NoSessionTransitions.h"

// A driver session's collaborators of the device expert, over a board and a waveform engine that record
// what the expert asks of them.
namespace qxVelmarQXFgenPlugin::test {

// The calls log grows with each apply or prepare, so it shows their order, such as "apply 2" then
// "prepare", while applied holds just the latest list.
class RecordingWfmEngine : public UnexpectedWfmEngine {
public:
    std::int32_t getState() override { return state; }
    void applyInstanceSettings(const ChannelEngineSettingsList& settings) override {
        calls.push_back("apply " + std::to_string(settings.size()));
        applied = settings;
    }
    void prepare() override { calls.push_back("prepare"); }
    std::uint32_t getMasterInstanceId() override { return master; }

    // Returned as it stands: prepare() doesn't change it, so a test that needs another state sets
    // it here.
    std::int32_t state = kEnginePrepared;
    std::uint32_t master = 0;
    std::vector<std::string> calls;
    ChannelEngineSettingsList applied;
};

// A board that simulates no generation engine while the expert is built, so that the mode experts build
// their reduced sets and no lockstep expert exists; its waveform engine, when the record has one, appears
// once `enginesVisible` is set (for the download and write checks).
class ExpertBoard : public UnexpectedBoard {
public:
    explicit ExpertBoard(std::vector<std::uint32_t> channels)
        : current(channels),
          store(qxvelmarcaldata::createDefaultCalData({channels.begin(), channels.end()})) {
        // The cast assigns only the base part of info, from the record of the default product
        // code. The channel count is then replaced by that of the list, so a board made with {0}
        // reports 1 whatever the product code gives.
        static_cast<DeviceInfoRecord&>(info) = FixtureBoard{}.record();
        info.channelCount = channels.size();
    }

    const VelmarHardwareDeviceInfo& getDeviceInfoRecord() override {
        // Setting recordFailure to a nonzero code makes reading the record fail with that code.
        // getBoardChannelCount reads info directly and isn't affected.
        if (recordFailure != 0)
            ::qxerr::throwError(static_cast<std::int32_t>(recordFailure), QXERR_SITE("recordFailure"));
        return info;
    }
    std::uint64_t getBoardChannelCount() override { return info.channelCount; }
    // Needs both the switch and the record's own support field, so a record without the engine
    // still answers false after enginesVisible is set.
    bool hasCapability1() override { return enginesVisible && info.wfmEngineSupport != 0; }
    bool hasCapability2() override { return enginesVisible && info.ncoEngineSupport != 0; }
    bool hasCapability3() override { return false; }
    bool hasCapability5() override { return false; }
    WfmGenerationEngineInterface& getWfmGenerationEngine() override { return engine; }
    const HardwareSettings& getCurrentSettings() override { return current; }
    qxvelmarcaldata::VelmarCalData& getCalibrationStore() override { return store; }
    FrequencyListGenerationEngineInterface& getFrequencyListGenerationEngine() override {
        return frequencyListEngine;
    }
    // What commits ask of the board, in call order.
    void applySettings(const HardwareSettings& settings) override {
        commitCalls.push_back("applySettings");
        // Keeps the address, not a copy: a test can check which object was passed, but reading
        // through it later shows that object's current contents and needs it alive.
        applied = &settings;
    }
    void applyAnalogConfiguration(const std::vector<std::unique_ptr<ChannelAnalogSettings>>& analog,
                                  const std::vector<std::unique_ptr<ChannelEngineSettings>>&) override {
        // The number is the count of analog entries; the engine list isn't logged.
        commitCalls.push_back("applyAnalogConfiguration " + std::to_string(analog.size()));
    }
    void reset() override { commitCalls.push_back("reset"); }
    void updateEngineMasters() override { commitCalls.push_back("updateEngineMasters"); }

    VelmarHardwareDeviceInfo info;
    std::int32_t recordFailure = 0;
    bool enginesVisible = false;
    RecordingWfmEngine engine;
    // Separate from the fixture's own settings, and applySettings doesn't update it.
    HardwareSettings current;
    qxvelmarcaldata::VelmarCalData store;
    FixtureFrequencyListEngine frequencyListEngine;
    std::vector<std::string> commitCalls;
    const HardwareSettings* applied = nullptr;
};

// This pair of overloads lets ExpertFixtureOf hold its board either as an object or through a
// shared pointer, and still pass on a plain interface reference.
inline VelmarHardwareInterface& boardOf(VelmarHardwareInterface& board) {
    return board;
}
inline VelmarHardwareInterface& boardOf(const std::shared_ptr<VelmarHardware>& board) {
    return *board;
}

// The collaborators a driver session hands its device expert, over a board of type Board (a test board or a
// pointer to a board object).
template <typename Board>
class ExpertFixtureOf : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not in the order listed here. That
    // order matters: context refers to table, nodes to settings, and machine to both board and
    // transitions.
    template <typename... BoardArguments>
    explicit ExpertFixtureOf(std::vector<std::int32_t> channels, BoardArguments&&... boardArguments)
        : table(channels),
          settings(unsignedOf(channels)),
          nodes(settings),
          board(std::forward<BoardArguments>(boardArguments)...) {}

    static std::vector<std::uint32_t> unsignedOf(const std::vector<std::int32_t>& channels) {
        return {channels.begin(), channels.end()};
    }

    void build(const std::string& routingDeviceName = "Dev1") {
        // Destroys the old expert before making the next one. Assignment alone would construct the
        // new one first, and both would exist at once over the same registry, nodes and settings.
        expert.reset();
        expert =
            std::make_unique<VelmarQXFgenExpert>(routingDeviceName, bitfilePath, context, lock, settings,
                                                 nodes, machine, registry, boardOf(board), 7, 0x78DA, delay);
    }

    ChanCapInfo table;
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    HardwareSettings settings;
    HardwareSettingsNodes nodes;
    Board board;
    NoSessionTransitions transitions;
    amiss::SmartSessionStateTransition machine{static_cast<std::int32_t>(0xBFFA2001), boardOf(board),
                                               transitions};
    midt::test::SessionRegistry registry;
    LockstepCommittedDelay delay;
    const std::string bitfilePath = "/opt/qx/bitfiles/qx6634.lvbitx";
    // Null until build() is called. Being declared last, it is destroyed first, while the members
    // it was built from still exist.
    std::unique_ptr<VelmarQXFgenExpert> expert;
};

class ExpertFixture : public ExpertFixtureOf<ExpertBoard> {
protected:
    // The list is used twice, for the base's channels and for the board, so it is copied; moving
    // it into the first argument could leave the board without channels.
    explicit ExpertFixture(std::vector<std::int32_t> channels = {0, 1})
        : ExpertFixtureOf(channels, unsignedOf(channels)) {}

    // The order is the point: the expert is constructed while the board reports no engines. The
    // flag stays set afterwards, so a later build() on the same fixture sees them.
    void buildThenShowEngines(const std::string& routingDeviceName = "Dev1") {
        build(routingDeviceName);
        board.enginesVisible = true;
    }
};

}  // namespace qxVelmarQXFgenPlugin::test
