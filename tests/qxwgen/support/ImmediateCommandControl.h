/*
 * Lets transfer code run to its end without waiting: startTransfer only counts, and the first
 * queryTransferDone already answers true. No method touches the status, so an error the caller
 * brings along stays as it was, and traits passed to readHWTraits keep their values.
 */
#pragma once

#include <cstdint>

#include "qxwgen/hwControl/CommandControlInterface.h"

namespace qxwgen::testing {

// A board that accepts every command and takes every transfer at once; it allocates nothing.
class ImmediateCommandControl : public CommandControlInterface {
public:
    void readHWTraits(HWTraits&, tStatus&, bool) override {}
    void writeSettings(const qxVelmarQXFgenPlugin::GenerationSettingsBlock&, tStatus&) override {}
    void writeFullSettings(const FullGenerationSettingsBlock&, tStatus&) override {}
    void reservedCommand5(std::uint32_t, tStatus&) override {}
    void configure(tStatus&, bool) override {}
    void reservedCommand7(tStatus&) override {}
    void initiate(tStatus&) override {}
    void reset(tStatus&) override {}
    void abort(tStatus&) override {}
    void queryDone(bool& done, tStatus&) override { done = true; }
    void queryUnderflow(bool& underflow, tStatus&) override { underflow = false; }
    void startTransfer(const TransferRequest&, tStatus&) override { ++transfers; }
    void queryTransferDone(bool& done, tStatus&) override { done = true; }
    void reservedCommand15(tStatus&) override {}
    void resetStreamPosition(tStatus&) override {}
    // Reports no room, so it does not suit a test that waits for stream space.
    std::uint64_t queryStreamFreeWords(tStatus&) override { return 0; }

    // Counts each start, even one made with a failed status.
    std::uint64_t transfers = 0;
};

}  // namespace qxwgen::testing
