#pragma once

#include <cstdint>

#include "builders/nodes/ChannelFeatureNodes.h"

// What the mode experts wire by number: attribute identifiers, the refusal of a pinned attribute and
// values they give fixed nodes.
namespace qxVelmarQXFgenPlugin::modeExpert {

// A change of an attribute that the board or mode supports only in its default setting.
constexpr std::int32_t kDefaultOnly = static_cast<std::int32_t>(0xBFFA90BB);
constexpr PathSelect kOscillatorPath{1};
// Q2.14 unity gain.
constexpr std::int16_t kUnityDigitalGain = 0x4000;

constexpr std::uint32_t kOutputMode = 1250001;
constexpr std::uint32_t kFuncWaveform = 1250101;
constexpr std::uint32_t kFuncAmplitude = 1250102;
constexpr std::uint32_t kFuncDcOffset = 1250103;
constexpr std::uint32_t kFuncFrequency = 1250104;
constexpr std::uint32_t kFuncStartPhase = 1250105;
constexpr std::uint32_t kFuncDutyCycleHigh = 1250106;
constexpr std::uint32_t kTriggerMode = 1150108;
constexpr std::uint32_t kFreqListHandle = 1150208;
constexpr std::uint32_t kMinFreqListLength = 1150210;
constexpr std::uint32_t kMaxFreqListLength = 1150211;
constexpr std::uint32_t kMinFreqListDuration = 1150212;
constexpr std::uint32_t kMaxFreqListDuration = 1150213;
constexpr std::uint32_t kFreqListDurationQuantum = 1150214;
constexpr std::uint32_t kAnalogPath = 1150222;
constexpr std::uint32_t kDigitalGain = 1150254;
constexpr std::uint32_t kAbsoluteDelay = 1150413;
constexpr std::uint32_t kSquareWaveRiseTime = 1151001;
constexpr std::uint32_t kSquareWaveFallTime = 1151002;
constexpr std::uint32_t kFineTimebaseAdjustmentPeriod = 12380;

}  // namespace qxVelmarQXFgenPlugin::modeExpert
