#include "builders/nodes/ChannelFeatureNodes.h"

namespace qxVelmarQXFgenPlugin {

AnalogFeatureNodes::AnalogFeatureNodes() {
    // Unity digital gain (2.14 fixed point) until the calibration calculation runs.
    digitalCorrectionSettings.setCoerced({.gain = 0x4000});
}

}  // namespace qxVelmarQXFgenPlugin
