#pragma once

#include <cstdint>
#include <vector>

#include "frameworks/amiss/sessionState/HardwareIsDoneInterface.h"
#include "hardware/settings/ChannelEngineSettings.h"

namespace qxVelmarQXFgenPlugin {

// The committed engine records of a board's channels, one per channel.
using ChannelEngineSettingsList = std::vector<const ChannelEngineSettings*>;

// Engine states.
enum GenerationEngineState : std::int32_t {
    kEngineCreated = 0,
    kEnginePrepared = 1,  // also: stopped
    kEngineRunning = 2,
};

// One kind of signal generation on the channels of a board (arbitrary waveform, oscillator, frequency
// list, fixed DAC), per channel or fanned out over every channel. The board object drives every engine
// through this interface. Engines do not lock: they are called in the thread of the driver or
// calibration call that holds its session's lock. Failed driver calls raise their status and leave the
// engine's state unchanged.
class GenerationEngineInterface : public amiss::HardwareIsDoneInterface {
public:
    bool isHardwareDone() final { return isDone(); }

    // Generation of this engine is not running.
    virtual bool isDone() = 0;
    // The generation instance (channel number); a multi-channel engine has none (0xBFFA9178).
    virtual std::uint32_t getInstanceId() = 0;
    virtual std::int32_t getState() = 0;
    virtual bool isReady() = 0;
    // Applies the record of this engine's channel, if the list holds one.
    virtual void applyInstanceSettings(const ChannelEngineSettingsList& settings) = 0;
    virtual void prepare() = 0;
    // Start and stop act only when the engine's kind is selected on its channel.
    virtual void start() = 0;
    virtual void stop() = 0;
    // Driver methods 0x32, 0x33 and 0x48 for the instance, when the engine's kind is selected.
    virtual void prepareInstance() = 0;
    virtual void invokeInstanceMethod33() = 0;
    virtual void invokeInstanceMethod48() = 0;
    // The instance that the hardware treats as master.
    virtual std::uint32_t getMasterInstanceId() = 0;
    // Re-elects the master when its channel left the channel list.
    virtual void updateMaster() = 0;
};

// The oscillator engine's interface; it adds nothing.
class NcoGenerationEngineInterface : public GenerationEngineInterface {};

}  // namespace qxVelmarQXFgenPlugin
