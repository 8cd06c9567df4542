#pragma once

#include <cstdint>

#include "hardware/HardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

// How long a sample takes from the synchronisation reference to the board's output connector: the
// generation engine's pipeline delay, which the kernel driver reports per engine instance, plus the
// fixed analog delay of the model. Keeps no state: every call asks the kernel driver again. The board's
// failures (a missing engine, method 0x5D) propagate.
//
// Thread: the caller's, under the session lock; the board object outlives the calculator.
class IOConnectorDelayCalculator {
public:
    IOConnectorDelayCalculator(HardwareInterface* board, std::int32_t productCode);
    virtual ~IOConnectorDelayCalculator() = default;

    // Seconds. `mode` is an output mode (0 function, 1 arbitrary, 2 sequence, 101 frequency list,
    // 102 script); `index` and `flag` select the connector delay; d and e are periods in seconds (e a
    // whole multiple of d) and f the committed Lockstep delay in seconds.
    double getTotalDelay(std::int32_t mode, std::int32_t index, bool flag, double d, double e,
                         double f) const;
    // Seconds.
    double getPipelineDelay(std::int32_t mode, double d, double e, double f) const;
    // Nanoseconds; 0 for an output mode or product code without a known delay.
    double getConnectorDelay(std::int32_t mode, std::int32_t index, bool flag) const;
    double getModelConnectorDelay(bool flag) const;
    double getTableConnectorDelay(std::int32_t index) const;

private:
    HardwareInterface* board_;
    std::int32_t productCode_;
};

}  // namespace qxVelmarQXFgenPlugin
