#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "builders/components/outputPath/DesiredSignalPath.h"
#include "builders/components/outputPath/OutputPathBoardInterface.h"
#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/FrequencyListTable.h"
#include "hardware/settings/HardwareSettings.h"
#include "tests/builders/BuilderFixture.h"

// A one-channel session with the nodes the output-path builders read and write, a board with the default
// calibration of channel 0 and a frequency-list table. Each test fixture adds its attributes and then its
// builders, so that the builders go first.
namespace qxVelmarQXFgenPlugin::test {

// A usage entry of an enumeration value (or list, `value` being the JSON text) of attribute `id`.
inline std::string enumEntry(const char* usage, const std::string& value, std::uint32_t id,
                             const char* comment) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":)" + value +
           R"(,"value_type":{"type":"enum","id":)" + std::to_string(id) + R"(,"comment":")" + comment +
           R"(","value_type":"int32_t"}})";
}

// Only the frequency-list table is used; the engine's other operations are never called.
class FixtureFrequencyListEngine : public FrequencyListGenerationEngineInterface {
public:
    bool isDone() override { return true; }
    std::uint32_t getInstanceId() override { return 0; }
    std::int32_t getState() override { return kEngineCreated; }
    bool isReady() override { return true; }
    void applyInstanceSettings(const ChannelEngineSettingsList&) override {}
    void prepare() override {}
    void start() override {}
    void stop() override {}
    void prepareInstance() override {}
    void invokeInstanceMethod33() override {}
    void invokeInstanceMethod48() override {}
    std::uint32_t getMasterInstanceId() override { return 0; }
    void updateMaster() override {}
    std::int32_t createFrequencyList(std::int32_t waveform, const std::vector<double>& frequencies,
                                     const std::vector<double>& durations, std::int32_t& handle) override {
        handle = table.create(frequencies, durations, waveform)->first;
        return handle;
    }
    void deleteFrequencyList(std::int32_t handle) override { table.remove(table.find(handle)); }
    void clearFrequencyLists() override { table.clear(); }
    FrequencyListTable& getFrequencyListTable() override { return table; }

    FrequencyListTable table{
        std::make_shared<midt::DependencyEnabled>("Frequency list table dependency node.")};
};

class FixtureOutputPathBoard : public OutputPathBoardInterface {
public:
    qxvelmarcaldata::VelmarCalData& getCalibrationData() override {
        ++calibrationReads;
        return store;
    }
    FrequencyListGenerationEngineInterface& frequencyListEngine() override { return engine; }

    qxvelmarcaldata::VelmarCalData store = qxvelmarcaldata::createDefaultCalData({0});
    FixtureFrequencyListEngine engine;
    int calibrationReads = 0;
};

// The desired values channel 0's standard-function chain is computed from: a sine of 1 V in
// standard-function mode on the main path into a high-impedance load.
struct StdFuncPathAttributes {
    explicit StdFuncPathAttributes(atat::AttributeRegistry& registry)
        : outputMode(registry, attributeId::kOutputMode, "0", OutputMode::kOutputFunc),
          waveform(registry, attributeId::kFuncWaveform, "0", WfmType::kSine),
          freqListHandle(registry, attributeId::kFreqListHandle, "0", -1),
          amplitude(registry, attributeId::kFuncAmplitude, "0", 1.0),
          analogPath(registry, attributeId::kAnalogPath, "0", AnalogPath::kMainAnalogPath),
          loadImpedance(registry, attributeId::kLoadImpedance, "0", 1e12),
          outputImpedance(registry, attributeId::kOutputImpedance, "0", 50.0) {}

    StdFuncPathInputs inputs(VelmarDeviceConstants& constants, OutputPathBoardInterface& board) {
        return {outputMode, waveform,   freqListHandle,
                amplitude,  analogPath, {loadImpedance, outputImpedance},
                constants,  board,      0};
    }

    FixtureAttribute<OutputMode> outputMode;
    FixtureAttribute<WfmType> waveform;
    FixtureAttribute<int> freqListHandle;
    FixtureAttribute<double> amplitude;
    FixtureAttribute<AnalogPath> analogPath;
    FixtureAttribute<double> loadImpedance;
    FixtureAttribute<double> outputImpedance;
};

class OutputPathFixture : public BuilderFixture {
protected:
    // Sets a node as its writer would and marks what reads it.
    template <typename T>
    static void put(midt::internal::WritableNode<T, midt::internal::HeldValue<T>>& node, const T& value) {
        node.setCoerced(value);
        node.getDependencyEnabled().getDependency().markResolveRequired();
    }

    DeviceInfoRecord record() const {
        DeviceInfoRecord info;
        info.channelCount = 1;
        info.scriptModeFlag = 1;
        return info;
    }

    FixtureOutputPathBoard hardware;
    VelmarDeviceConstants constants{record()};
    ChannelFeatureNodes channel{0};
    HardwareSettings settings{std::vector<std::uint32_t>{0}};
    HardwareSettingsNodes committed{settings};
};

}  // namespace qxVelmarQXFgenPlugin::test
