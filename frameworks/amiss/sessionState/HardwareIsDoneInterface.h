#pragma once

namespace amiss {

class HardwareIsDoneInterface {
public:
    virtual ~HardwareIsDoneInterface() = default;
    // True when the board has finished generating.
    virtual bool isHardwareDone() = 0;
};

}  // namespace amiss
