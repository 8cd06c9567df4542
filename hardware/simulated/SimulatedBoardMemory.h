#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "boardInterface/VelmarDriverRecords.h"
#include "hardware/driverProxy/CalibrationInfo.h"
#include "hardware/driverProxy/DriverValueConversions.h"

namespace qxVelmarQXFgenPlugin {

// What a simulated board keeps of the data written to it, for as long as the board object lives (as the
// board object keeps its calibration data): the user-data area, the registers, the EEPROM, each channel's
// analog front end, the voltage-reference DAC, the reference-clock record, the calibration dates and the
// calibration password (only its hash, as a board keeps it). Each reads back what was last written; what was
// never written reads as a board fresh from formatting: an empty area, zero registers, EEPROM bytes and
// front ends, the reference clock's phase/frequency DAC at mid-scale, no calibration date and the empty
// password.
//
// Callers check channel indices and buffers first. Not thread-safe: its owner guards it.
class SimulatedBoardMemory {
public:
    explicit SimulatedBoardMemory(std::uint32_t channelCount);

    // A write larger than a nonvolatile area holds (kNonvolatileAreaBytes) answers false and keeps the area
    // as it was.
    bool writeUserData(const void* data, std::uint32_t size);
    std::uint32_t userDataSize() const { return static_cast<std::uint32_t>(userData_.size()); }
    // Copies at most `size` bytes and answers how many it copied.
    std::uint32_t readUserData(void* buffer, std::uint32_t size) const;
    void formatNonvolatileMemory() { userData_.clear(); }

    std::uint32_t readRegister(std::uint32_t address) const;
    void writeRegister(std::uint32_t address, std::uint32_t value) { registers_[address] = value; }

    // The EEPROM holds kSimulatedEepromBytes: a transfer past its end answers false and touches nothing.
    bool readEeprom(std::uint32_t address, void* buffer, std::uint32_t size) const;
    bool writeEeprom(std::uint32_t address, const void* data, std::uint32_t size);

    AnalogFrontEndRecord& frontEnd(std::uint32_t channel) { return frontEnds_.at(channel); }

    std::uint16_t voltageReferenceDac = 0;
    Method21Settings referenceClock{.phaseFrequencyDac = 0x8000};
    CalibrationInfo calibrationInfo{};
    std::uint32_t calibrationPasswordHash = driverValues::passwordHash("");

private:
    std::vector<std::byte> userData_;
    std::map<std::uint32_t, std::uint32_t> registers_;
    // Only the bytes ever written, by their address (beyond 32 bits where a write runs past the last).
    std::map<std::uint64_t, std::byte> eeprom_;
    std::vector<AnalogFrontEndRecord> frontEnds_;
};

}  // namespace qxVelmarQXFgenPlugin
