#pragma once

#include <cstdint>

#include "qxwgen/download/DataWrapperInterface.h"
#include "qxwgen/hwControl/DownloadFifoConfiguration.h"
#include "qxwgen/hwControl/TransferRequest.h"

namespace qxwgen {

// Moves waveform samples and sequencer instructions into the board: prepares transfer requests,
// announces each to the board and pushes its bytes, padded with zeros to whole memory words, through
// the download FIFO.
class DownloadManagerInterface {
public:
    virtual ~DownloadManagerInterface() = default;
    virtual void setFifoConfiguration(const DownloadFifoConfiguration& config) = 0;
    virtual void startFifo() = 0;
    // Waits for the previous transfer, announces this one, writes its bytes and waits until the board
    // has taken them, all within timeoutMs (0xBFFA8295 otherwise). Answers 0. A block size of 0, or data
    // beyond the wrapper's bytes, is refused with 0xBFFA82A8 before the board is told.
    virtual std::int32_t transfer(const TransferRequest& request, DataWrapperInterface& data,
                                  std::int32_t timeoutMs) = 0;
    // Fills the request for dataBytes written at writePosition of the waveform at waveformAddress;
    // adds the bytes sent, padding included, to total.
    virtual void prepareWaveformTransfer(std::uint64_t dataBytes, std::uint64_t waveformAddress,
                                         std::uint64_t writePosition, std::uint64_t& total,
                                         TransferRequest& request) = 0;
    virtual void prepareInstructionTransfer(std::uint32_t instructionCount, TransferRequest& request) = 0;
};

}  // namespace qxwgen
