#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// A channel's expert of the standard-function mode, as the device expert owns and asks it: the device
// expert finds a channel's expert by channelId and forwards the session's user-waveform operations to it.
// Neither operation touches the board; the change reaches it with the next resolution and commit. The
// device expert deletes it through this interface.
//
// Thread: the caller of the session's operations, under the session lock.
class StdFuncExpertInterface {
public:
    virtual ~StdFuncExpertInterface() = default;
    // Always raises 0xBFFA9178; nothing in the system calls it.
    virtual void rejectUnsupported() = 0;
    // samples: count values in [-1, 1]. Replaces the user waveform, or raises and leaves it unchanged.
    virtual void defineUserWaveform(std::uint32_t count, const double* samples) = 0;
    // Back to the default user waveform (all zeros).
    virtual void clearUserWaveform() = 0;
    virtual std::int32_t channelId() const = 0;
};

}  // namespace qxVelmarQXFgenPlugin
