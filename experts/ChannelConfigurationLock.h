#pragma once

namespace qxVelmarQXFgenPlugin {

// A one-way flag: once a session's configuration has been verified or a waveform written, its set of
// channels may no longer change. Owned by the plug-in session and outliving every driver session it makes.
class ChannelConfigurationLock {
public:
    bool isLocked() const { return locked_; }
    void lock() { locked_ = true; }

private:
    bool locked_ = false;
};

}  // namespace qxVelmarQXFgenPlugin
