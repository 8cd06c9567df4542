#pragma once

#include <cstdint>
#include <vector>

#include "hardware/components/engine/FrequencyListTable.h"
#include "hardware/components/engine/GenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// The frequency-list engine: the oscillator stepping through a list of frequencies, with the lists of
// the channel kept under handles.
class FrequencyListGenerationEngineInterface : public GenerationEngineInterface {
public:
    // Writes the new handle to `handle` and answers it.
    virtual std::int32_t createFrequencyList(std::int32_t waveform, const std::vector<double>& frequencies,
                                             const std::vector<double>& durations, std::int32_t& handle) = 0;
    // An unknown handle raises 0xBFFA4009 and changes nothing.
    virtual void deleteFrequencyList(std::int32_t handle) = 0;
    virtual void clearFrequencyLists() = 0;
    virtual FrequencyListTable& getFrequencyListTable() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
