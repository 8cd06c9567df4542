#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// A fixed-point value that the board reads through kernel-driver method 0x5D: its raw 64-bit word and
// its value as a double.
struct PipelineDelayReading {
    std::uint64_t raw = 0;
    double value = 0.0;
};

// What the I/O connector delay calculator asks of the board object. The engine accessors raise -52002
// on a board without that engine; driverMethod5D raises the kernel driver's failure.
//
// Thread: the caller's, under the session lock.
class IOConnectorDelayBoardInterface {
public:
    virtual ~IOConnectorDelayBoardInterface() = default;

    virtual bool hasCapability1() = 0;
    virtual bool hasCapability2() = 0;
    virtual std::uint32_t wfmEngineMasterInstanceId() = 0;
    virtual std::uint32_t frequencyListEngineMasterInstanceId() = 0;
    virtual PipelineDelayReading driverMethod5D(std::uint32_t instance) = 0;
};

}  // namespace qxVelmarQXFgenPlugin
