#pragma once

#include <cstdint>

#include "hardware/HardwareInterface.h"
#include "hardware/components/sync/IOConnectorDelayBoardInterface.h"

namespace qxVelmarQXFgenPlugin {

// The board object as the I/O connector delay calculator sees it. Holds a reference: the board outlives
// it. Thread: that of the board's session.
class IOConnectorDelayBoard final : public IOConnectorDelayBoardInterface {
public:
    explicit IOConnectorDelayBoard(HardwareInterface& board) : board_(board) {}

    bool hasCapability1() override { return board_.hasCapability1(); }
    bool hasCapability2() override { return board_.hasCapability2(); }
    std::uint32_t wfmEngineMasterInstanceId() override { return board_.wfmEngine().getMasterInstanceId(); }
    std::uint32_t frequencyListEngineMasterInstanceId() override {
        return board_.frequencyListEngine().getMasterInstanceId();
    }
    PipelineDelayReading driverMethod5D(std::uint32_t instance) override {
        const DriverMethod5DValues values = board_.driverMethod5D(instance);
        return {values.fixedPointBits, values.fixedPointValue};
    }

private:
    HardwareInterface& board_;
};

}  // namespace qxVelmarQXFgenPlugin
