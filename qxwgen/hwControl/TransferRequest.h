#pragma once

#include <cstdint>

#include "boardInterface/VelmarDriverRecords.h"

namespace qxwgen {

// One host-to-board transfer of waveform data or sequencer instructions. The first seven fields are
// what the board is told (toTransferRequestBlock); the rest steer the host side of the transfer.
// A caller zeroes the request, sets blockBytes, lets the download manager prepare it and, for waveform
// data, then sets dataBytes and sourceOffset.
struct TransferRequest {
    std::uint64_t memoryAddress = 0;
    std::uint32_t wordCount = 0;  // download words the board expects
    std::uint8_t isWaveformData = 0;
    std::uint64_t leadingPadBytes = 0;
    std::uint64_t trailingPadBytes = 0;
    std::uint64_t totalBytes = 0;
    std::uint32_t instructionCount = 0;
    std::uint64_t dataBytes = 0;
    std::uint64_t sourceOffset = 0;  // byte offset in the data wrapper of the first data byte
    std::uint64_t leadingZeroBytes = 0;
    std::uint64_t trailingZeroBytes = 0;
    std::uint64_t blockBytes = 0;  // largest single FIFO write

    friend bool operator==(const TransferRequest&, const TransferRequest&) = default;
};

qxVelmarQXFgenPlugin::TransferRequestBlock toTransferRequestBlock(const TransferRequest& request);

}  // namespace qxwgen
