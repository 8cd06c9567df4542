#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "boardInterface/KernelSettingRecords.h"
#include "boardInterface/VelmarDriverRecords.h"
#include "foundation/FixedPoint/FXP.h"
#include "hardware/simulated/SimulatedEngineFlags.h"
#include "hardware/simulatedDevice/SimulatedBoardConfiguration.h"

namespace qxVelmarQXFgenPlugin {

enum class NonvolatileArea : std::size_t { kSelfCalibration = 0, kExternalCalibration = 1, kUserData = 2 };

struct NonvolatileAreaState {
    std::vector<std::byte> bytes;
    bool corrupt = false;
};

// One reading of the board's time-to-digital converter (method 0x51): the two fine times in periods of
// the measurement clock and the count of stop-clock periods.
struct SimulatedSyncMeasurement {
    FXP firstFineTime;
    FXP secondFineTime;
    std::uint64_t stopClockCount = 0;
};

enum class InstanceState { kCreated, kPrepared, kRunning, kStopped };

// What the board keeps of one generation instance (one per channel).
struct SimulatedInstance {
    InstanceState state = InstanceState::kCreated;
    // The generation state that method 0x5E answers.
    std::uint32_t reportedGenerationState = 0;
    std::uint16_t fixedDacValue = 0;
    qxvelmarkbdtypes::FpgaPathSelectSettings pathSelect{};
    qxvelmarkbdtypes::DigitalCorrectionSettings digitalCorrection{};
    EngineSettingsBlock engine{};
    Method26Settings oscillator{};
    std::vector<std::uint32_t> ncoBuffer;
};

// Everything a simulated board keeps, as its kernel driver would. Plain data: the board object guards it
// with its mutex, and tests read or change it only through the board's inspect and modify.
struct SimulatedBoardState {
    explicit SimulatedBoardState(const SimulatedBoardConfiguration& configuration);

    NonvolatileAreaState& area(NonvolatileArea which) { return areas[static_cast<std::size_t>(which)]; }
    const NonvolatileAreaState& area(NonvolatileArea which) const {
        return areas[static_cast<std::size_t>(which)];
    }
    bool hasIndex(std::uint32_t index) const { return index < channelCount; }

    SimulatedBoardConfiguration configuration;
    std::uint32_t channelCount;
    std::uint32_t calibrationPasswordHash;
    std::array<NonvolatileAreaState, 3> areas;
    // Last self-calibration time and temperature, last external-calibration time and due date.
    Method05Record calibrationInformation{};
    std::map<std::uint32_t, std::uint32_t> registers;
    std::vector<std::byte> eeprom;
    // Sensors not listed read the configured temperature.
    std::map<std::uint32_t, double> temperatures;
    std::map<std::uint32_t, double> powers;
    // Readings of the temperature sensors (method 0x52) in thousandths of a degree; sensors not listed
    // read 0. Their limits are the sensor's method-0x53 settings (words 1 and 4).
    std::map<std::uint32_t, std::int32_t> sensorReadings;
    std::uint32_t calibrationAdcValue = 0;
    std::uint32_t calibrationAdcPath = 0;
    Method15Settings boardSettings{};
    std::uint16_t voltageRefAdjust = 0;
    Method21Settings referenceClock{.phaseFrequencyDac = 0x8000};
    std::vector<AnalogFrontEndRecord> frontEnds;
    std::vector<SimulatedInstance> instances;
    std::map<std::uint32_t, qxvelmarkbdtypes::TriggerSyncSettings> triggerSync;
    std::map<std::uint32_t, Method53Settings> method53Settings;
    SimulatedEngineFlags engineFlags;
    // The readings that method 0x51 answers, oldest first, each once; with none queued it answers zeros.
    std::deque<SimulatedSyncMeasurement> syncMeasurements;
    // Settings commits (driver method 0x16).
    std::uint32_t commitCount = 0;
    // The open file that holds each reservation; null when free.
    const void* fpgaDownloadHolder = nullptr;
    const void* waveformWriteHolder = nullptr;
};

}  // namespace qxVelmarQXFgenPlugin
