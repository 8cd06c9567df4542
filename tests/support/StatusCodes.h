#pragma once

#include <cstdint>

// Status codes that many suites expect, written out as their binary values on purpose: a test compares what
// the code returns with these numbers, not with the constants the code itself raises, so that a wrong constant
// in the product cannot pass unnoticed. Engine codes are named after their IVI_ERROR_ name (kIvi...), the
// driver's own codes after the driver's kError... name.
namespace qxtest {

inline constexpr std::int32_t kIviCannotRecover = static_cast<std::int32_t>(0xBFFA0000);
inline constexpr std::int32_t kIviInstrumentStatus = static_cast<std::int32_t>(0xBFFA0001);
inline constexpr std::int32_t kIviAttrNotWritable = static_cast<std::int32_t>(0xBFFA000D);
inline constexpr std::int32_t kIviInvalidParameter = static_cast<std::int32_t>(0xBFFA000F);
inline constexpr std::int32_t kIviInvalidValue = static_cast<std::int32_t>(0xBFFA0010);
inline constexpr std::int32_t kIviFunctionNotSupported = static_cast<std::int32_t>(0xBFFA0011);
inline constexpr std::int32_t kIviAttributeNotSupported = static_cast<std::int32_t>(0xBFFA0012);
inline constexpr std::int32_t kIviValueNotSupported = static_cast<std::int32_t>(0xBFFA0013);
inline constexpr std::int32_t kIviTypesDoNotMatch = static_cast<std::int32_t>(0xBFFA0015);
inline constexpr std::int32_t kIviUnknownChannelName = static_cast<std::int32_t>(0xBFFA0020);
inline constexpr std::int32_t kIviDuplicateChannelString = static_cast<std::int32_t>(0xBFFA003E);
inline constexpr std::int32_t kIviBadOptionValue = static_cast<std::int32_t>(0xBFFA004C);
inline constexpr std::int32_t kIviBadChannelName = static_cast<std::int32_t>(0xBFFA0054);
inline constexpr std::int32_t kIviOutOfMemory = static_cast<std::int32_t>(0xBFFA0056);
inline constexpr std::int32_t kIviNullPointer = static_cast<std::int32_t>(0xBFFA0058);
inline constexpr std::int32_t kIviResourceUnknown = static_cast<std::int32_t>(0xBFFA0060);
inline constexpr std::int32_t kIviAlreadyInitialized = static_cast<std::int32_t>(0xBFFA0061);
inline constexpr std::int32_t kIviInvalidSessionHandle = static_cast<std::int32_t>(0xBFFA1190);

inline constexpr std::int32_t kErrorDeviceIsRunning = static_cast<std::int32_t>(0xBFFA2001);
inline constexpr std::int32_t kErrorInvalidOutputMode = static_cast<std::int32_t>(0xBFFA2003);
inline constexpr std::int32_t kErrorInvalidFrequencyList = static_cast<std::int32_t>(0xBFFA4009);
inline constexpr std::int32_t kErrorInvalidWaveformLength = static_cast<std::int32_t>(0xBFFA4098);
inline constexpr std::int32_t kErrorSpecifiedWaveformNotFound = static_cast<std::int32_t>(0xBFFA829D);
inline constexpr std::int32_t kErrorSelfCalConstsInvalid = static_cast<std::int32_t>(0xBFFA9063);
inline constexpr std::int32_t kErrorOperationTimedOut = static_cast<std::int32_t>(0xBFFA9084);
inline constexpr std::int32_t kErrorDefaultOnly = static_cast<std::int32_t>(0xBFFA90BB);
inline constexpr std::int32_t kErrorInvalidAttributeValue = static_cast<std::int32_t>(0xBFFA9126);
inline constexpr std::int32_t kErrorSoftwareFault = static_cast<std::int32_t>(0xBFFA9178);
inline constexpr std::int32_t kErrorCalibrationNotOnRecord = static_cast<std::int32_t>(0xBFFA9180);

// Platform codes: as the calibration and self-calibration interfaces return them, and as the driver's maps them.
inline constexpr std::int32_t kPlatformSoftwareFault = -52003;
inline constexpr std::int32_t kIviPlatformSoftwareFault = static_cast<std::int32_t>(0xBFFA9403);
inline constexpr std::int32_t kInvalidText = -52027;
inline constexpr std::int32_t kIviInvalidText = static_cast<std::int32_t>(0xBFFA941B);

}  // namespace qxtest
