#pragma once

#include <cstdint>

#include "builders/nodes/ChannelFeatureNodes.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"

// What the mode experts wire: the attribute identifiers they use, the refusal of a pinned attribute and
// values they give fixed nodes.
namespace qxVelmarQXFgenPlugin::modeExpert {

// A change of an attribute that the board or mode supports only in its default setting.
constexpr std::int32_t kDefaultOnly = qxerr::catalogue::kErrorDefaultOnly.code;
constexpr PathSelect kOscillatorPath{1};
// Q2.14 unity gain.
constexpr std::int16_t kUnityDigitalGain = 0x4000;

using attributeId::kAbsoluteDelay;
using attributeId::kAnalogPath;
using attributeId::kDigitalGain;
using attributeId::kFreqListDurationQuantum;
using attributeId::kFreqListHandle;
using attributeId::kFuncAmplitude;
using attributeId::kFuncDcOffset;
using attributeId::kFuncDutyCycleHigh;
using attributeId::kFuncFrequency;
using attributeId::kFuncStartPhase;
using attributeId::kFuncWaveform;
using attributeId::kInternalSquareWaveFallTime;
using attributeId::kInternalSquareWaveRiseTime;
using attributeId::kLockstepFineAdjustmentPeriod;
using attributeId::kMaxFreqListDuration;
using attributeId::kMaxFreqListLength;
using attributeId::kMinFreqListDuration;
using attributeId::kMinFreqListLength;
using attributeId::kOutputMode;
using attributeId::kTriggerMode;

}  // namespace qxVelmarQXFgenPlugin::modeExpert
