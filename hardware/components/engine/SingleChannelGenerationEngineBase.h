#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "hardware/components/engine/EngineBoardContext.h"
#include "hardware/components/engine/GenerationEngineInterface.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxVelmarQXFgenPlugin {

// The engine of one kind on one channel: its instance identifier is the channel number. It implements
// the common operations over five kind-specific steps; the state is set only after the step succeeded.
// currentSettings points into the board's current settings record, which the board updates in place
// and keeps for its own life.
template <typename I>
class SingleChannelGenerationEngineBase : public I {
public:
    SingleChannelGenerationEngineBase(std::uint32_t instanceId, EngineBoardContext context,
                                      const ChannelEngineSettings* currentSettings)
        : instanceId_(instanceId), context_(std::move(context)), currentSettings_(currentSettings) {}

    bool isDone() override { return state_ != kEngineRunning; }
    std::uint32_t getInstanceId() override { return instanceId_; }
    std::int32_t getState() override { return state_; }
    bool isReady() override { return true; }
    void applyInstanceSettings(const ChannelEngineSettingsList& settings) override {
        if (const ChannelEngineSettings* own = ownSettings(settings))
            applySettings(*own);
    }
    // The preparation step that closes an on-the-fly settings update reaches a running engine, which goes on
    // generating: its hardware is not prepared again, which would take it out of the run it is in (a
    // streaming waveform would then not be rewound at the stop), and only a stop ends its run.
    void prepare() override {
        if (state_ == kEngineRunning)
            return;
        prepareHardware();
        state_ = kEnginePrepared;
    }
    void start() override {
        if (!isEnabled())
            return;
        startHardware();
        state_ = kEngineRunning;
    }
    void stop() override {
        if (!isEnabled())
            return;
        stopHardware();
        state_ = kEnginePrepared;
    }
    void prepareInstance() override { callIfEnabled(&VelmarDriverProxyInterface::prepareGenerationInstance); }
    void invokeInstanceMethod33() override {
        callIfEnabled(&VelmarDriverProxyInterface::unprepareGenerationInstance);
    }
    void invokeInstanceMethod48() override { callIfEnabled(&VelmarDriverProxyInterface::endEngineReset); }
    std::uint32_t getMasterInstanceId() override { return instanceId_; }
    void updateMaster() override {}

    // This engine's kind is selected on the channel in the board's current settings.
    virtual bool isEnabled() = 0;
    // Writes the kind's part of the record to the hardware.
    virtual void applySettings(const ChannelEngineSettings& settings) = 0;
    virtual void prepareHardware() = 0;
    virtual void startHardware() = 0;
    virtual void stopHardware() = 0;

protected:
    // One driver call on a fresh platform status, addressed to this instance; an error is raised.
    template <typename Method, typename... Args>
    decltype(auto) callDriver(Method method, Args&&... args) {
        return qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) {
            return ((*context_.driverProxy).*method)(instanceId_, std::forward<Args>(args)..., status);
        });
    }

    std::uint32_t instanceId() const { return instanceId_; }
    // This instance's record of the list; nullptr when it has none.
    const ChannelEngineSettings* ownSettings(const ChannelEngineSettingsList& settings) const {
        const auto own = std::find_if(
            settings.begin(), settings.end(),
            [this](const ChannelEngineSettings* s) { return s != nullptr && s->instanceID == instanceId_; });
        return own == settings.end() ? nullptr : *own;
    }
    const EngineBoardContext& context() const { return context_; }
    const ChannelEngineSettings& currentSettings() const { return *currentSettings_; }
    void setState(std::int32_t state) { state_ = state; }

private:
    void callIfEnabled(void (VelmarDriverProxyInterface::*method)(std::uint32_t, nQXAPALS100::tStatus&)) {
        if (isEnabled())
            callDriver(method);
    }

    std::uint32_t instanceId_;
    EngineBoardContext context_;
    std::int32_t state_ = kEngineCreated;
    const ChannelEngineSettings* currentSettings_;
};

}  // namespace qxVelmarQXFgenPlugin
