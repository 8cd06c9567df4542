#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

// Codes the driver session raises besides the shared ones. Raise them by these names: the name as written
// becomes the status's "error_constant".
namespace qxVelmarQXFgenPlugin::sessionErrors {

inline constexpr std::int32_t IVI_ERROR_INVALID_VALUE = qxerr::errorCode(0x0010);
inline constexpr std::int32_t IVI_ERROR_FUNCTION_NOT_SUPPORTED = qxerr::errorCode(0x0011);
inline constexpr std::int32_t IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED = qxerr::errorCode(0x0012);
inline constexpr std::int32_t IVI_ERROR_INVALID_ATTRIBUTE_TYPE = qxerr::errorCode(0x0015);
inline constexpr std::int32_t errorDeviceIsRunning = qxerr::errorCode(0x2001);
inline constexpr std::int32_t kErrorCannotPerformOpWhenTaskNotRunning = qxerr::errorCode(0x9083);

// Waveform, file, sequence, script and frequency-list operations.
inline constexpr std::int32_t IVI_ERROR_INSTRUMENT_STATUS = qxerr::errorCode(0x0001);
inline constexpr std::int32_t IVI_ERROR_INVALID_PARAMETER = qxerr::errorCode(0x000F);
inline constexpr std::int32_t IVI_ERROR_VALUE_NOT_SUPPORTED = qxerr::errorCode(0x0013);
inline constexpr std::int32_t IVI_ERROR_ITEM_ALREADY_EXISTS = qxerr::errorCode(0x0017);
inline constexpr std::int32_t kFgenErrorInvalidWaveformData = qxerr::errorCode(0x2007);
inline constexpr std::int32_t kFgenErrorInvalidSequenceLength = qxerr::errorCode(0x200A);
inline constexpr std::int32_t kFgenErrorInvalidLoopCount = qxerr::errorCode(0x200B);
inline constexpr std::int32_t kErrorInvalidFrequencyListLength = qxerr::errorCode(0x400B);
inline constexpr std::int32_t kErrorInvalidSampleCount = qxerr::errorCode(0x400D);
inline constexpr std::int32_t kErrorInvalidMarkerLocation = qxerr::errorCode(0x400E);
inline constexpr std::int32_t kErrorStreamingWaveformWritePositionWhileGenerating = qxerr::errorCode(0x40BF);

}  // namespace qxVelmarQXFgenPlugin::sessionErrors
