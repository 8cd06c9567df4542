#pragma once

#include <cstdint>

#include "boardInterface/VelmarDriverRecords.h"
#include "foundation/qxapal/tStatus.h"
#include "qxwgen/hwControl/GenerationSettings.h"
#include "qxwgen/hwControl/HWTraits.h"
#include "qxwgen/hwControl/TransferRequest.h"

namespace qxwgen {

// The board commands of one generation instance; the plug-in implements it per channel over the
// kernel-driver proxy. Commands never throw: each reports failure only in the platform status, does
// nothing when the status already holds an error, and the generation library raises a negative status
// right after the call. Called from the thread that holds the driver's session lock.
class CommandControlInterface {
public:
    using tStatus = nQXAPALS100::tStatus;

    virtual ~CommandControlInterface() = default;

    // The library always passes refresh true.
    virtual void readHWTraits(HWTraits& traits, tStatus& status, bool refresh) = 0;
    virtual void writeSettings(const qxVelmarQXFgenPlugin::GenerationSettingsBlock& settings,
                               tStatus& status) = 0;
    // May do nothing.
    virtual void writeFullSettings(const FullGenerationSettingsBlock& settings, tStatus& status) = 0;
    // Never called by the library.
    virtual void reservedCommand5(std::uint32_t argument, tStatus& status) = 0;
    virtual void configure(tStatus& status, bool flag) = 0;
    // Never called by the library.
    virtual void reservedCommand7(tStatus& status) = 0;
    virtual void initiate(tStatus& status) = 0;
    virtual void reset(tStatus& status) = 0;
    virtual void abort(tStatus& status) = 0;
    virtual void queryDone(bool& done, tStatus& status) = 0;
    // True when the board ran out of streamed data.
    virtual void queryUnderflow(bool& underflow, tStatus& status) = 0;
    // From here the board expects the request's data through the download FIFO.
    virtual void startTransfer(const TransferRequest& request, tStatus& status) = 0;
    // True once the board has taken all data of the last request.
    virtual void queryTransferDone(bool& done, tStatus& status) = 0;
    // Never called by the library.
    virtual void reservedCommand15(tStatus& status) = 0;
    virtual void resetStreamPosition(tStatus& status) = 0;
    // Memory words of the streaming waveform that may be written now.
    virtual std::uint64_t queryStreamFreeWords(tStatus& status) = 0;
};

}  // namespace qxwgen
