/*
 * Supplies a one-channel session on which mode experts can be tested without a full expert. The
 * board decides which engine support is reported, and the attributes, constants, nodes and
 * settings are built around it. A derived test hangs its expert's work below dataRoot, sets
 * attributes, and resolves that root to learn the refusal code or read the committed settings.
 */
#pragma once

#include <functional>
#include <string>

#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "experts/attributes/VelmarAttributeSet.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/experts/FixtureBoard.h"
#include "tests/experts/UnexpectedBoard.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"

// Channel 0 of a session for the mode experts: a one-channel board, its attributes, constants, feature
// nodes, committed state and data root. Each test class adds its expert.
namespace qxVelmarQXFgenPlugin::test {

// Answers only the calls overridden here; others go to UnexpectedBoard.
class OscillatorBoard : public UnexpectedBoard {
public:
    explicit OscillatorBoard(bool oscillator) {
        // The cast assigns just the DeviceInfoRecord part of `info`. The channel count and
        // oscillator support are set afterwards because this copy would overwrite them.
        static_cast<DeviceInfoRecord&>(info) = FixtureBoard{}.record();
        info.channelCount = 1;
        info.ncoEngineSupport = oscillator ? 1 : 0;
    }

    // Both capability answers read the same field that the device record exposes, so they stay
    // consistent with it even if a test changes `info` later.
    bool hasCapability2() override { return info.ncoEngineSupport != 0; }
    bool hasCapability3() override { return info.ncoEngineSupport != 0; }
    const VelmarHardwareDeviceInfo& getDeviceInfoRecord() override { return info; }
    qxvelmarcaldata::VelmarCalData& getCalibrationStore() override { return store; }
    FrequencyListGenerationEngineInterface& getFrequencyListGenerationEngine() override { return engine; }

    VelmarHardwareDeviceInfo info;
    qxvelmarcaldata::VelmarCalData store = qxvelmarcaldata::createDefaultCalData({0});
    FixtureFrequencyListEngine engine;
};

// The session on a `Board` built from the constructor's arguments.
template <typename Board>
class ModeExpertFixtureOn : public SessionFixture {
protected:
    template <typename... BoardArguments>
    explicit ModeExpertFixtureOn(BoardArguments... boardArguments) : hardware(boardArguments...) {
        // Neutral inputs, given directly because this fixture has no builder for them: a factor of
        // 1.0 scales nothing and a delay of 0 shifts nothing.
        nodes.impedanceFactor.setCoerced(1.0);
        nodes.lockstepIntegerSampleDelay.setCoerced(0);
    }

    static std::int32_t failureOf(const std::function<void()>& body) { return refusalOf(body).code; }
    // Resolves everything hung below the data root and returns the code of the refusal.
    std::int32_t verifyFailure() {
        return failureOf([this] { dataRoot.resolve(); });
    }
    template <typename T>
    atat::Attribute<T>& attribute(AttributeGroup& group, std::uint32_t id) {
        return group.node<T>(id).recruitErrorInfo();
    }
    // Index 0 in these accessors is valid because the members below are built for the single
    // channel 0.
    ChannelAttributes& channel() { return *attributes.channels[0]; }
    AttributeGroup& generation() { return *attributes.generation[0]; }
    ChannelEngineSettingsNodes& engineNodes() { return *settingsNodes.engine[0]; }
    ChannelEngineSettings& committed() { return *settings.engine[0]; }

    // The order of these members matters, since C++ initialises them as declared: `constants`
    // reads hardware.info, `attributes` uses bitfilePath, and `settingsNodes` is built on
    // `settings`. Moving one above its source would use an object that does not exist yet.
    Board hardware;
    const std::string bitfilePath = "/opt/qx/bitfiles/qx6634.lvbitx";
    VelmarAttributeSet attributes{registry,
                                  catalogue,
                                  1,
                                  {0},
                                  kScriptTriggerNames,
                                  kMarkerNames,
                                  kPowerEnableTerminals,
                                  FixtureBoard{}.defaults(bitfilePath)};
    VelmarDeviceConstants constants{hardware.info};
    ChannelFeatureNodes nodes{0};
    HardwareSettings settings{{0}};
    HardwareSettingsNodes settingsNodes{settings};
    // Declared last, so it is destroyed before the nodes and settings above it.
    midt::Dependency dataRoot{"Channel data verification root node."};
};

// For the oscillator mode experts: a board with or without the oscillator and frequency-list support.
using ModeExpertFixture = ModeExpertFixtureOn<OscillatorBoard>;

}  // namespace qxVelmarQXFgenPlugin::test
