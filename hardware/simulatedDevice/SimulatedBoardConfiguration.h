#pragma once

#include <cstdint>
#include <string>

#include "boardInterface/VelmarDriverRecords.h"

namespace qxVelmarQXFgenPlugin {

// How a simulated kernel device starts: which model it is and what a board keeps from one power cycle
// to the next.
struct SimulatedBoardConfiguration {
    static SimulatedBoardConfiguration forProduct(std::uint32_t productCode) {
        SimulatedBoardConfiguration configuration;
        configuration.productCode = productCode;
        return configuration;
    }

    std::uint32_t productCode = 0x78DA;
    // Device information answered by driver method 0x5A (serial number, firmware revision).
    FirmwareInfo firmwareInfo{};
    // The board keeps only its hash.
    std::string calibrationPassword;
    // Room of each of the three nonvolatile areas (self-calibration, external calibration, user data).
    std::uint32_t nonvolatileAreaCapacity = kNonvolatileAreaBytes;
    std::uint32_t eepromSize = kSimulatedEepromBytes;
    // Degrees of every temperature sensor and the power reading, until a test sets others.
    double temperature = 33.0;
    double power = 15.0;
};

}  // namespace qxVelmarQXFgenPlugin
