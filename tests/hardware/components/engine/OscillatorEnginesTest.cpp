/*
 * Drives the oscillator, fixed-DAC and frequency-list engines against a simulated kernel device
 * and judges them by the driver methods they request. A path opened below the simulation root
 * reaches the recording device, which logs each request and can be told to fail one method.
 * Settings come in two sets: the current ones, handed to an engine when it is built, and the
 * records, handed over when settings are applied. Reading the log empties it, so each check covers
 * only the calls made since the one before.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "foundation/qxapal/DeviceSimulation.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/EnginePaths.h"
#include "hardware/components/engine/FixedDACGenerationEngine.h"
#include "hardware/components/engine/FrequencyListGenerationEngine.h"
#include "hardware/components/engine/NcoGenerationEngine.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/hardware/driverProxy/RecordingKernelDevice.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::RecordedRequest;

// Engines of the oscillator, fixed-DAC and frequency-list kinds on a board proxy whose kernel device
// records the methods it is asked for.
class OscillatorEnginesTest : public ::testing::Test {
protected:
    static constexpr char kRoot[] = "/qx-test/engines";
    // The board must lie below kRoot, or the proxy would not reach the recording device.
    static constexpr char kBoardPath[] = "/qx-test/engines/board0";

    OscillatorEnginesTest() {
        for (std::uint32_t channel : {0u, 1u}) {
            records[channel].instanceID = channel;
            current[channel].instanceID = channel;
        }
    }

    // Both lists point into the fixture's arrays, so a later change to a setting is seen without
    // building a new engine.
    ChannelEngineSettingsList currentList() { return {&current[0], &current[1]}; }
    ChannelEngineSettingsList recordList() { return {&records[0], &records[1]}; }

    // Method numbers the kernel saw since the last call.
    std::vector<int> takeMethods() {
        std::vector<int> methods;
        // The low byte of a request's command is its method number, the form in which the tests
        // compare calls.
        for (const RecordedRequest& request : kernel.requests)
            methods.push_back(static_cast<int>(request.command & 0xFF));
        kernel.requests.clear();
        return methods;
    }

    void failMethod(int method) {
        // The chosen method answers with EIO and the others with 0. The answer stays in force for
        // the rest of the test.
        kernel.answer = [method](const RecordedRequest& request, std::span<std::byte>) {
            return static_cast<int>(request.command & 0xFF) == method ? EIO : 0;
        };
    }

    static void select(ChannelEngineSettings& settings, std::uint32_t path,
                       std::uint8_t frequencyListMode = 0) {
        settings.qxFgenEngineSettings.pathSelect.path = path;
        settings.qxFgenEngineSettings.pathSelect.frequencyListMode = frequencyListMode;
    }

    std::shared_ptr<testing::RecordingKernelRoot> root = std::make_shared<testing::RecordingKernelRoot>();
    // The simulation has to be in place before the context below opens its proxy on the board
    // path, so the order of these members matters.
    nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
    testing::RecordingKernelDevice& kernel = *root->device;
    std::shared_ptr<ChannelList> channels = std::make_shared<ChannelList>(ChannelList{0, 1});
    EngineBoardContext context{channels, std::make_shared<VelmarDriverProxy>(kBoardPath), {18, 8192}};
    ChannelEngineSettings current[2];
    ChannelEngineSettings records[2];
    std::shared_ptr<midt::DependencyEnabled> node =
        std::make_shared<midt::DependencyEnabled>("Frequency list table dependency node.");
};

TEST_F(OscillatorEnginesTest, OneChannelBoardsGetThePerChannelEngine) {
    channels->assign({1});
    const auto engine = makeNcoGenerationEngine(context, {&current[1]});
    EXPECT_EQ(engine->getInstanceId(), 1u);
    channels->assign({0, 1});
    EXPECT_EQ(makeNcoGenerationEngine(context, currentList())->getMasterInstanceId(), 0u);
}

TEST_F(OscillatorEnginesTest, OscillatorWritesOnlyRecordsThatSelectIt) {
    NcoGenerationEngine engine(0, context, &current[0]);
    // The oscillator path with frequency-list mode 1 belongs to the frequency-list engine, so the
    // plain oscillator must write nothing for it.
    select(records[0], kPathOscillator, 1);
    engine.applyInstanceSettings(recordList());
    EXPECT_TRUE(takeMethods().empty());

    select(records[0], kPathOscillator);
    engine.applyInstanceSettings(recordList());
    EXPECT_EQ(takeMethods(), std::vector<int>{kernelMethods::writeOscillatorBlock});

    // A non-empty buffer adds a second write after the oscillator block. When the block write
    // fails below, the buffer write must not follow.
    records[0].ncoBuffer.assign(8192, 1);
    engine.applyInstanceSettings(recordList());
    EXPECT_EQ(takeMethods(),
              (std::vector<int>{kernelMethods::writeOscillatorBlock, kernelMethods::writeNcoBuffer}));

    failMethod(kernelMethods::writeOscillatorBlock);
    EXPECT_ANY_THROW(engine.applyInstanceSettings(recordList()));
    EXPECT_EQ(takeMethods(), std::vector<int>{kernelMethods::writeOscillatorBlock});
}

TEST_F(OscillatorEnginesTest, StartActsOnlyForTheSelectedPath) {
    NcoGenerationEngine nco(0, context, &current[0]);
    FixedDACGenerationEngine fixedDac(0, context, &current[0]);
    // The oscillator is prepared and started while the fixed-DAC path is selected, so its start
    // does nothing: it counts as done and its state stays prepared.
    select(current[0], kPathFixedDac);
    nco.prepare();
    nco.start();
    EXPECT_TRUE(takeMethods().empty());
    EXPECT_TRUE(nco.isDone());
    EXPECT_EQ(nco.getState(), kEnginePrepared);

    fixedDac.start();
    fixedDac.prepareInstance();
    EXPECT_EQ(takeMethods(), (std::vector<int>{kernelMethods::startGenerationInstance,
                                               kernelMethods::prepareGenerationInstance}));
    // This answer needs no driver call, since the stop is the only method seen after it.
    EXPECT_FALSE(fixedDac.isDone());
    fixedDac.stop();
    EXPECT_EQ(takeMethods(), std::vector<int>{kernelMethods::stopGenerationInstance});

    // A start refused by the driver must not leave the engine in the running state.
    failMethod(kernelMethods::startGenerationInstance);
    EXPECT_ANY_THROW(fixedDac.start());
    EXPECT_EQ(fixedDac.getState(), kEnginePrepared);
}

TEST_F(OscillatorEnginesTest, FixedDacWritesItsCodeWhateverThePath) {
    FixedDACGenerationEngine engine(1, context, &current[1]);
    // Even a record that selects another path gets its fixed value written. Two records are passed
    // but one request results, as the engine handles a single channel.
    select(records[1], kPathArbitraryWaveform);
    engine.applyInstanceSettings(recordList());
    ASSERT_EQ(kernel.requests.size(), 1u);
    EXPECT_EQ(takeMethods(), std::vector<int>{kernelMethods::writeFixedDacValue});
}

TEST_F(OscillatorEnginesTest, MultiChannelStartsTheMasterLastAndStopsItFirst) {
    select(current[0], kPathOscillator);
    select(current[1], kPathOscillator);
    const auto engine = makeNcoGenerationEngine(context, currentList());
    engine->start();
    engine->stop();
    std::vector<std::uint32_t> instances;
    // The instance number is at the start of each request's input. It must be read before
    // takeMethods() clears the requests.
    for (const RecordedRequest& request : kernel.requests)
        instances.push_back(testing::valueAt<std::uint32_t>(request.input, 0));
    EXPECT_EQ(takeMethods(), (std::vector<int>{kernelMethods::startNco, kernelMethods::startNco,
                                               kernelMethods::stopNco, kernelMethods::stopNco}));
    // Start reaches channel 1 and then the master, channel 0; stop goes the other way round.
    EXPECT_EQ(instances, (std::vector<std::uint32_t>{1, 0, 0, 1}));
}

TEST_F(OscillatorEnginesTest, FrequencyListHandlesCountUpAndRestartAfterClear) {
    const auto engine = makeFrequencyListGenerationEngine(context, currentList(), node);
    std::int32_t handle = 0;
    // The handle is delivered twice, as the return value and through the output argument, and the
    // two must agree.
    for (const std::int32_t expected : {200000, 200001, 200002}) {
        EXPECT_EQ(engine->createFrequencyList(1, {1e6}, {1e-3}, handle), expected);
        EXPECT_EQ(handle, expected);
    }
    engine->deleteFrequencyList(200001);
    // The deleted 200001 is not used again: the count goes on from the highest handle to 200003.
    EXPECT_EQ(engine->createFrequencyList(1, {1e6}, {1e-3}, handle), 200003);

    qxerr::Status unknown;
    qxtest::expectThrows([&] { engine->deleteFrequencyList(200001); }, unknown);
    EXPECT_EQ(unknown.code, qxtest::kErrorInvalidFrequencyList);
    EXPECT_NE(qxtest::orderedDataOf(unknown).find("200001"), std::string::npos);

    engine->clearFrequencyLists();
    EXPECT_TRUE(engine->getFrequencyListTable().isEmpty());
    // Clearing the lists, unlike deleting one, sets the count back to its first value, 200000.
    EXPECT_EQ(engine->createFrequencyList(2, {5e6, 6e6}, {1e-3, 2e-3}, handle), 200000);
    std::int32_t single = 0;
    // A single handle can be reported because the table holds just one list after the clear.
    EXPECT_TRUE(engine->getFrequencyListTable().getSingleHandle(single));
    EXPECT_EQ(engine->getFrequencyListTable().find(single)->second->getWaveform(), 2);
}

TEST_F(OscillatorEnginesTest, FrequencyListWithoutStepsIsRefusedBeforeAnyDriverCall) {
    FrequencyListGenerationEngine engine(0, context, &current[0], node);
    // Mode 1 on the oscillator path selects this engine, but its record has no steps yet. The
    // refusal must come first, or the board would be left with half of the settings.
    select(records[0], kPathOscillator, 1);
    qxerr::Status refused;
    qxtest::expectThrows([&] { engine.applyInstanceSettings(recordList()); }, refused);
    EXPECT_EQ(refused.code, qxtest::kErrorInvalidFrequencyList);
    EXPECT_TRUE(takeMethods().empty());

    // With three steps the settings go out in a fixed order: oscillator block, trigger mode, then
    // the list itself.
    records[0].frequencyListDataArray.resize(3);
    engine.applyInstanceSettings(recordList());
    EXPECT_EQ(takeMethods(), (std::vector<int>{kernelMethods::writeOscillatorBlock,
                                               kernelMethods::setFrequencyListTriggerMode,
                                               kernelMethods::writeFrequencyList}));

    // Without the mode the same path belongs to the plain oscillator, so this engine stays silent
    // although the steps are still there.
    select(records[0], kPathOscillator);
    engine.applyInstanceSettings(recordList());
    EXPECT_TRUE(takeMethods().empty());
}

TEST_F(OscillatorEnginesTest, FrequencyListAsksTheBoardWhetherItIsDone) {
    FrequencyListGenerationEngine engine(0, context, &current[0], node);
    // Only the question put to the driver is checked here, not the answer, so the result is left
    // unused.
    engine.isDone();
    EXPECT_EQ(takeMethods(), std::vector<int>{kernelMethods::isFrequencyListStopped});
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
