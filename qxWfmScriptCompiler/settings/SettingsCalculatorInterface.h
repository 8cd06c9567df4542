#pragma once

#include "qxWfmScriptCompiler/settings/SettingsRequest.h"
#include "qxwgen/hwControl/GenerationSettings.h"
#include "qxwgen/waveform/WaveformFinderInterface.h"

namespace qxwgen {

class SettingsCalculatorInterface {
public:
    // Fills result (the request's fields and the rounded priming depth) and settings (margins, priming
    // depth and streaming region; its fullSettingsFlag stays). On an error settings is unchanged.
    virtual void calculateSettings(const WaveformFinderInterface& finder, const SettingsRequest& request,
                                   SettingsRequest& result, GenerationSettings& settings) = 0;
    // As calculateSettings, and also carries the request's fullSettingsFlag into result and settings.
    virtual void calculateSettingsWithFlag(const WaveformFinderInterface& finder,
                                           const SettingsRequest& request, SettingsRequest& result,
                                           GenerationSettings& settings) = 0;
    virtual ~SettingsCalculatorInterface() = default;
};

}  // namespace qxwgen
