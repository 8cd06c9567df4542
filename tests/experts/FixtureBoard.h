#pragma once

#include <cstdint>
#include <string>

#include "experts/attributes/AttributeDefaults.h"
#include "hardware/settings/DeviceInfoRecord.h"
#include "hardware/simulated/SimulatedBoardTables.h"

// A board for the expert's tests, described by what the tests vary: its product code (which the simulated
// board turns into a channel count and memory size) and whether it runs scripts.
namespace qxVelmarQXFgenPlugin::test {

struct FixtureBoard {
    std::uint32_t productCode = 0x78DA;
    bool scriptMode = true;

    DeviceInfoRecord record() const {
        const BoardCapabilities capabilities = simulatedBoard::capabilities(productCode);
        DeviceInfoRecord info;
        info.channelCount = capabilities.channelCount;
        info.ncoEngineSupport = capabilities.ncoEngineSupport;
        info.wfmEngineSupport = capabilities.wfmEngineSupport;
        info.memorySize = capabilities.memorySize;
        info.dataClockFrequency = 250e6;
        info.samplesPerCycle = 4;
        info.ncoBufferBitWidth = capabilities.lookupTableSampleBits;
        info.ncoBufferSize = capabilities.lookupTableLength;
        info.scriptModeFlag = scriptMode ? 1 : 0;
        info.streamingFlag = 1;
        info.minimumRiseTimeAllowed = 1.1e-9;
        info.frontEndRiseTime = 0.7e-9;
        info.minimumUserSampleRateCompatibilityMode = 5.0;
        info.maximumUserSampleRateCompatibilityMode = 800e6;
        info.minimumUserSampleRateImageProtectedMode = 10.0;
        info.maximumUserSampleRateImageProtectedMode = 400e6;
        info.ncoFrequencyLimits = {1e-3, 400e6, 100e6, 160e6, 50e6, 80e6};
        info.serialNumber = "01A2B3C4";
        return info;
    }

    std::int32_t channelCount() const { return static_cast<std::int32_t>(record().channelCount); }

    // As the expert fills them from the record.
    AttributeDefaults defaults(const std::string& bitfilePath) const {
        const DeviceInfoRecord info = record();
        return {static_cast<std::int32_t>(info.ncoBufferSize),
                info.maximumUserSampleRateCompatibilityMode,
                info.minimumRiseTimeAllowed,
                &bitfilePath,
                static_cast<std::int32_t>(info.memorySize),
                static_cast<std::int32_t>(productCode)};
    }
};

}  // namespace qxVelmarQXFgenPlugin::test
