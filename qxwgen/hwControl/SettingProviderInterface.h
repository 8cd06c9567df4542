#pragma once

#include "qxwgen/hwControl/GenerationSettings.h"

namespace qxwgen {

// The holder of a generation instance's settings. provideSettings leaves fullSettingsFlag out.
class SettingProviderInterface {
public:
    virtual void provideSettings(GenerationSettings& settings) = 0;
    virtual void provideFullSettings(GenerationSettings& settings) = 0;
    virtual ~SettingProviderInterface() = default;
};

}  // namespace qxwgen
