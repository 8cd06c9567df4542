#pragma once

namespace qxVelmarQXFgenPlugin {

// A channel's expert of the arbitrary generation modes (waveform, sequence, script), as the device expert
// owns and asks it. The device expert deletes it through this interface.
//
// Thread: the caller of the session's operations, under the session lock.
class ArbWfmExpertInterface {
public:
    virtual ~ArbWfmExpertInterface() = default;
    // The channel's start checks before generation is initiated; raises what is missing.
    virtual void validateBeforeInitiate() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
