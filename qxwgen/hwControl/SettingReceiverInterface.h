#pragma once

#include "qxwgen/hwControl/GenerationSettings.h"

namespace qxwgen {

// A part that takes the generation settings. receiveSettings keeps every field but fullSettingsFlag,
// receiveFullSettings the whole record.
class SettingReceiverInterface {
public:
    virtual void receiveSettings(const GenerationSettings& settings) = 0;
    virtual void receiveFullSettings(const GenerationSettings& settings) = 0;
    virtual ~SettingReceiverInterface() = default;
};

}  // namespace qxwgen
