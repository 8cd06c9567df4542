#pragma once

#include "hardware/settings/ChannelEngineSettings.h"

namespace qxVelmarQXFgenPlugin {

// Whether two channels' engine settings program the same thing: every field exactly, the frequency-list
// steps' frequency and duration words included in full.
bool sameEngineSettings(const ChannelEngineSettings& a, const ChannelEngineSettings& b);

}  // namespace qxVelmarQXFgenPlugin
