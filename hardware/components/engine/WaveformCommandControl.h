#pragma once

#include <cstdint>
#include <memory>

#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "qxwgen/hwControl/CommandControlInterface.h"

namespace qxVelmarQXFgenPlugin {

// The generation library's board commands for one channel: each is one kernel-driver method addressed
// to the channel. Like the proxy, it never throws. Same thread rules as the proxy.
class WaveformCommandControl final : public qxwgen::CommandControlInterface {
public:
    WaveformCommandControl(std::uint32_t instanceId, std::shared_ptr<VelmarDriverProxyInterface> driverProxy)
        : instanceId_(instanceId), driverProxy_(std::move(driverProxy)) {}

    void readHWTraits(qxwgen::HWTraits& traits, tStatus& status, bool refresh) override;
    void writeSettings(const GenerationSettingsBlock& settings, tStatus& status) override;
    void writeFullSettings(const qxwgen::FullGenerationSettingsBlock&, tStatus&) override {}
    // The two reserved commands are not offered: they report 0xBFFA9178.
    void reservedCommand5(std::uint32_t argument, tStatus& status) override;
    void configure(tStatus& status, bool flag) override;
    void reservedCommand7(tStatus& status) override;
    void initiate(tStatus& status) override;
    void reset(tStatus& status) override;
    void abort(tStatus& status) override;
    void queryDone(bool& done, tStatus& status) override;
    void queryUnderflow(bool& underflow, tStatus& status) override;
    void startTransfer(const qxwgen::TransferRequest& request, tStatus& status) override;
    void queryTransferDone(bool& done, tStatus& status) override;
    void reservedCommand15(tStatus& status) override;
    void resetStreamPosition(tStatus& status) override;
    std::uint64_t queryStreamFreeWords(tStatus& status) override;

private:
    // The instance as the kernel driver's generation methods take it.
    std::uint32_t instance() const { return static_cast<std::uint8_t>(instanceId_); }

    std::uint32_t instanceId_;
    std::shared_ptr<VelmarDriverProxyInterface> driverProxy_;
};

}  // namespace qxVelmarQXFgenPlugin
