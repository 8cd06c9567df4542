/*
 * Copies the board-facing fields of a transfer request into the driver's record one by one by
 * name, so the two structs need not share a layout or field order.
 */
#include "qxwgen/hwControl/TransferRequest.h"

namespace qxwgen {

qxVelmarQXFgenPlugin::TransferRequestBlock toTransferRequestBlock(const TransferRequest& request) {
    qxVelmarQXFgenPlugin::TransferRequestBlock block;
    block.memoryAddress = request.memoryAddress;
    block.wordCount = request.wordCount;
    block.isWaveformData = request.isWaveformData;
    block.leadingPadBytes = request.leadingPadBytes;
    block.trailingPadBytes = request.trailingPadBytes;
    block.totalBytes = request.totalBytes;
    block.instructionCount = request.instructionCount;
    return block;
}

}  // namespace qxwgen
