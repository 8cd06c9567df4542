/*
 * Computes the delay up to the I/O connector, in seconds, as a pipeline part read from the board
 * plus a fixed analog part looked up by product code. The mode number is first reduced to a
 * function, waveform or other kind, and both parts branch on that kind. Nothing is cached, so a
 * call that needs the board's values reads them again.
 */
#include "experts/components/lockstep/IOConnectorDelayCalculator.h"

#include <algorithm>
#include <array>

namespace qxVelmarQXFgenPlugin {
namespace {

enum class ModeKind { kFunction, kWaveform, kOther };

// Modes not listed, negative ones included, become kOther, which has no analog delay but still
// reads the board.
ModeKind kindOf(std::int32_t mode) {
    switch (mode) {
        case 0:
        case 101:
            return ModeKind::kFunction;
        case 1:
        case 2:
        case 102:
            return ModeKind::kWaveform;
        default:
            return ModeKind::kOther;
    }
}

// Analog delays from the reference to the connector, nanoseconds: by the flag in the waveform modes,
// by the index (1 to 5; any other index takes `otherIndex`) in the function modes.
struct ModelDelays {
    std::int32_t productCodes[2];
    double flagTrue;
    double flagFalse;
    std::array<double, 5> byIndex;
    double otherIndex;
};

constexpr ModelDelays kModelDelays[] = {
    {{30937, 30938}, 367.9, 370.8, {609.5, 612.0, 365.25, 615.5, 615.5}, 612.0},
    {{30935, 30936}, 391.1, 394.0, {609.35, 613.15, 368.4, 618.2, 618.2}, 613.15},
    {{30933, 30934}, 397.1, 400.0, {609.25, 615.75, 374.5, 625.5, 625.5}, 615.75},
};

// Returns a pointer into the constant table, or null for an unlisted product; both callers turn
// null into a delay of 0.0.
const ModelDelays* modelDelaysOf(std::int32_t productCode) {
    const auto* found = std::ranges::find_if(kModelDelays, [&](const ModelDelays& model) {
        return std::ranges::find(model.productCodes, productCode) != std::end(model.productCodes);
    });
    return found == std::end(kModelDelays) ? nullptr : found;
}

// The unsigned cast keeps the lower half: 0x0000000300000005 gives 5 here and 3 in high32.
double low32(std::uint64_t word) {
    return static_cast<double>(static_cast<std::uint32_t>(word));
}

double high32(std::uint64_t word) {
    return static_cast<double>(static_cast<std::uint32_t>(word >> 32));
}

}  // namespace

// The board pointer must not be null by the time a delay is asked for, as every kind calls through
// it.
IOConnectorDelayCalculator::IOConnectorDelayCalculator(HardwareInterface* board, std::int32_t productCode)
    : board_(board), productCode_(productCode) {}

// The table is in nanoseconds, hence the division: product 30937 in mode 1 with the flag set adds
// 367.9 / 1e9, or 3.679e-7 s, to the pipeline part.
double IOConnectorDelayCalculator::getTotalDelay(std::int32_t mode, std::int32_t index, bool flag, double d,
                                                 double e, double f) const {
    const double connectorDelay = getConnectorDelay(mode, index, flag);
    return getPipelineDelay(mode, d, e, f) + connectorDelay / 1e9;
}

// Without the capability its kind needs, the pipeline part is 0.0 and no delay is read, yet
// getTotalDelay still adds the analog part.
double IOConnectorDelayCalculator::getPipelineDelay(std::int32_t mode, double d, double e, double f) const {
    switch (kindOf(mode)) {
        case ModeKind::kFunction: {
            if (!board_->hasCapability2())
                return 0.0;
            const DriverMethod5DValues v =
                board_->readConnectorDelay(board_->frequencyListEngine().getMasterInstanceId());
            return low32(v.fixedPointBits) * e;
        }
        case ModeKind::kWaveform: {
            if (!board_->hasCapability1())
                return 0.0;
            const DriverMethod5DValues v =
                board_->readConnectorDelay(board_->wfmEngine().getMasterInstanceId());
            // Uses the upper half of the word, where the other kinds use the lower. Subtracting f
            // can make the result negative; it is not clamped.
            return (v.fixedPointValue * d + high32(v.fixedPointBits) * e) - f;
        }
        case ModeKind::kOther:
            break;
    }
    // No engine belongs to this kind, so instance 0 is read, without a capability check.
    return low32(board_->readConnectorDelay(0).fixedPointBits) * e;
}

double IOConnectorDelayCalculator::getConnectorDelay(std::int32_t mode, std::int32_t index, bool flag) const {
    switch (kindOf(mode)) {
        case ModeKind::kFunction:
            return getTableConnectorDelay(index);
        case ModeKind::kWaveform:
            return getModelConnectorDelay(flag);
        case ModeKind::kOther:
            break;
    }
    return 0.0;
}

double IOConnectorDelayCalculator::getModelConnectorDelay(bool flag) const {
    const ModelDelays* model = modelDelaysOf(productCode_);
    if (!model)
        return 0.0;
    return flag ? model->flagTrue : model->flagFalse;
}

double IOConnectorDelayCalculator::getTableConnectorDelay(std::int32_t index) const {
    const ModelDelays* model = modelDelaysOf(productCode_);
    if (!model)
        return 0.0;
    // The range test comes before the cast, so index 0 cannot wrap to a huge subscript. For
    // product 30937, index 3 reads byIndex[2], 365.25, while 0 or 6 gives 612.0.
    return index >= 1 && index <= 5 ? model->byIndex[static_cast<std::size_t>(index - 1)] : model->otherIndex;
}

}  // namespace qxVelmarQXFgenPlugin
