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
    // The same transfer in steps, for a caller that fills several instances' FIFOs from one pass over its
    // buffer. beginTransfer checks the request against the availableBytes of the caller's data, announces
    // it and writes the leading zeros; acquireData answers FIFO memory for exactly the next `bytes` data
    // bytes (at most stepBytes(), waiting in the FIFO for room), which releaseData hands to the board once
    // filled; finishTransfer writes the trailing zeros and waits until the board has taken everything. The
    // time-out runs from beginTransfer. A step out of order, or larger than the FIFO's depth, is refused
    // with 0xBFFA82A8 without asking the FIFO.
    virtual void beginTransfer(const TransferRequest& request, std::uint64_t availableBytes,
                               std::int32_t timeoutMs) = 0;
    // The most data bytes one acquireData may take: a block, and no more than the FIFO holds, in whole
    // samples.
    virtual std::uint64_t stepBytes() = 0;
    virtual unsigned char* acquireData(std::uint64_t bytes) = 0;
    virtual void releaseData() = 0;
    virtual void finishTransfer() = 0;
    // Ends the stepwise transfer begun, whatever step it reached, so that the next transfer need not
    // wait for it: memory acquired, the data bytes left and the zeros still due go to the board as zeros,
    // and the board's completion is awaited, within a time-out as long as the transfer's, counted from
    // here. The board's memory past what was written then holds zeros up to the end of the transfer. A
    // transfer the board was never told of is only forgotten, and so is one whose ending fails (it then
    // stays active). Nothing to end: does nothing.
    virtual void abortTransfer() = 0;
    // Fills the request for dataBytes written at writePosition of the waveform at waveformAddress;
    // adds the bytes sent, padding included, to total.
    virtual void prepareWaveformTransfer(std::uint64_t dataBytes, std::uint64_t waveformAddress,
                                         std::uint64_t writePosition, std::uint64_t& total,
                                         TransferRequest& request) = 0;
    virtual void prepareInstructionTransfer(std::uint32_t instructionCount, TransferRequest& request) = 0;
};

}  // namespace qxwgen
