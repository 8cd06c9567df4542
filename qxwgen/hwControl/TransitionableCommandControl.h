#pragma once

#include "qxwgen/hwControl/CommandControlInterface.h"
#include "qxwgen/hwControl/TransitionableInterface.h"

namespace qxwgen {

// The board's command control as a participant in generation state changes: every command is
// forwarded unchanged to the wrapped command control, and the transitions configure, initiate, reset
// and abort send the command of the same name (commit sends none), throwing a failed status.
// The wrapped command control is borrowed and outlives the decorator. Same thread rules as the
// wrapped command control.
class TransitionableCommandControl : public CommandControlInterface, public TransitionableInterface {
public:
    explicit TransitionableCommandControl(CommandControlInterface& wrapped) : wrapped_(wrapped) {}

    void readHWTraits(HWTraits& traits, tStatus& status, bool refresh) override;
    void writeSettings(const qxVelmarQXFgenPlugin::GenerationSettingsBlock& settings,
                       tStatus& status) override;
    void writeFullSettings(const FullGenerationSettingsBlock& settings, tStatus& status) override;
    void reservedCommand5(std::uint32_t argument, tStatus& status) override;
    void configure(tStatus& status, bool flag) override;
    void reservedCommand7(tStatus& status) override;
    void initiate(tStatus& status) override;
    void reset(tStatus& status) override;
    void abort(tStatus& status) override;
    void queryDone(bool& done, tStatus& status) override;
    void queryUnderflow(bool& underflow, tStatus& status) override;
    void startTransfer(const TransferRequest& request, tStatus& status) override;
    void queryTransferDone(bool& done, tStatus& status) override;
    void reservedCommand15(tStatus& status) override;
    void resetStreamPosition(tStatus& status) override;
    std::uint64_t queryStreamFreeWords(tStatus& status) override;

    void configure(bool flag) override;
    void commit() override {}
    void initiate() override;
    void reset() override;
    void abort() override;

private:
    CommandControlInterface& wrapped_;
};

}  // namespace qxwgen
