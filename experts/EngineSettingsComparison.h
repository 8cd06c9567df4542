#pragma once

#include "hardware/settings/ChannelEngineSettings.h"

namespace qxVelmarQXFgenPlugin {

// Whether two channels' engine settings program the same thing: every field exactly, except the
// frequency and duration words of the frequency-list steps, of which only the low 40 bits count.
bool sameEngineSettings(const ChannelEngineSettings& a, const ChannelEngineSettings& b);

}  // namespace qxVelmarQXFgenPlugin
