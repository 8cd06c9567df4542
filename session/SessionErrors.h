/*
 * Names the error codes the session raises. Each constant takes its code at compile time from one
 * entry of the shared error catalogue, so no number is kept here and a code changed in the
 * catalogue is taken up by the next build. The constants are inline, so all source files that
 * include the header share one definition of each.
 */
#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// Codes the driver session raises besides the shared ones. Raise them by these names: the name as written
// becomes the status's "error_constant".
namespace qxVelmarQXFgenPlugin::sessionErrors {

// The code of ERR_INVALID_VALUE. The trigger lookup in TriggerIndex.cpp raises another catalogue
// entry, ERR_INVALID_VALUE_IVI, directly.
inline constexpr std::int32_t IVI_ERROR_INVALID_VALUE = qxerr::catalogue::ERR_INVALID_VALUE.code;
inline constexpr std::int32_t IVI_ERROR_FUNCTION_NOT_SUPPORTED =
    qxerr::catalogue::ERR_FUNCTION_NOT_SUPPORTED.code;
inline constexpr std::int32_t IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED =
    qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED.code;
// The two names differ here: the code is that of the catalogue's ERR_TYPES_DO_NOT_MATCH, while a
// status raised by this constant shows the name on the left.
inline constexpr std::int32_t IVI_ERROR_INVALID_ATTRIBUTE_TYPE =
    qxerr::catalogue::ERR_TYPES_DO_NOT_MATCH.code;
// VelmarQXFgenSession hands this code to its state machine at construction.
inline constexpr std::int32_t errorDeviceIsRunning = qxerr::catalogue::kErrorDeviceIsRunning.code;
inline constexpr std::int32_t kErrorCannotPerformOpWhenTaskNotRunning =
    qxerr::catalogue::kErrorCannotPerformOpWhenTaskNotRunning.code;

// Waveform, file, sequence, script and frequency-list operations.
inline constexpr std::int32_t IVI_ERROR_INSTRUMENT_STATUS = qxerr::catalogue::ERR_INSTRUMENT_STATUS.code;
inline constexpr std::int32_t IVI_ERROR_INVALID_PARAMETER = qxerr::catalogue::ERR_INVALID_PARAMETER.code;
inline constexpr std::int32_t IVI_ERROR_VALUE_NOT_SUPPORTED = qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED.code;
inline constexpr std::int32_t IVI_ERROR_ITEM_ALREADY_EXISTS = qxerr::catalogue::ERR_ITEM_ALREADY_EXISTS.code;
inline constexpr std::int32_t kFgenErrorInvalidWaveformData =
    qxerr::catalogue::kFgenErrorInvalidWaveformData.code;
inline constexpr std::int32_t kFgenErrorInvalidSequenceLength =
    qxerr::catalogue::kFgenErrorInvalidSequenceLength.code;
inline constexpr std::int32_t kFgenErrorInvalidLoopCount = qxerr::catalogue::kFgenErrorInvalidLoopCount.code;
inline constexpr std::int32_t kErrorInvalidFrequencyListLength =
    qxerr::catalogue::kErrorInvalidFrequencyListLength.code;
inline constexpr std::int32_t kErrorInvalidSampleCount = qxerr::catalogue::kErrorInvalidSampleCount.code;
inline constexpr std::int32_t kErrorInvalidMarkerLocation =
    qxerr::catalogue::kErrorInvalidMarkerLocation.code;
inline constexpr std::int32_t kErrorStreamingWaveformWritePositionWhileGenerating =
    qxerr::catalogue::kErrorStreamingWaveformWritePositionWhileGenerating.code;

}  // namespace qxVelmarQXFgenPlugin::sessionErrors
