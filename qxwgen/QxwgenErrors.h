#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

// Error codes of the generation library. Raise them by these names: the name as written becomes the
// status's "error_constant".
namespace qxwgen_errors {

using qxerr::errorCode;

inline constexpr std::int32_t kErrorWritePositionIsNotMultipleOfAlignmentQuantum = errorCode(0x8280);
inline constexpr std::int32_t kErrorWritePositionIsOutsideWaveformBoundary = errorCode(0x8281);
inline constexpr std::int32_t kErrorNumSamplesToAllocateIsNotMultipleOfAlignmentQuantum = errorCode(0x8283);
inline constexpr std::int32_t kErrorNumSamplesInWaveformMustBeGreaterThanZero = errorCode(0x8288);
inline constexpr std::int32_t kErrorInvalidWaveformLengthToIgnore = errorCode(0x828D);
inline constexpr std::int32_t kErrorCannotWriteDataOutsideWaveformBoundaries = errorCode(0x828F);
inline constexpr std::int32_t kErrorActiveSequenceNotSpecified = errorCode(0x8292);
inline constexpr std::int32_t kErrorDeviceDataUnderflow = errorCode(0x8293);
inline constexpr std::int32_t kErrorWriteWaveformTimeout = errorCode(0x8295);
inline constexpr std::int32_t kErrorSequenceSizeTooLarge = errorCode(0x8296);
inline constexpr std::int32_t kErrorRequestedWaveformLengthExceedsAllocatedLength = errorCode(0x8298);
inline constexpr std::int32_t kErrorRequestedWaveformLengthIsTooSmall = errorCode(0x8299);
inline constexpr std::int32_t kErrorInvalidStartPositionAndWaveformLengthCombination = errorCode(0x829A);
inline constexpr std::int32_t kErrorStartPositionExceedsWaveformLength = errorCode(0x829B);
inline constexpr std::int32_t kErrorMarkerPositionExceedsLastElementInWaveform = errorCode(0x829C);
inline constexpr std::int32_t kErrorSpecifiedWaveformNotFound = errorCode(0x829D);
inline constexpr std::int32_t kErrorWaveformNameIsEmpty = errorCode(0x82A2);
inline constexpr std::int32_t kErrorWaveformNameAlreadyExists = errorCode(0x82A3);
inline constexpr std::int32_t kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA = errorCode(0x82A4);
inline constexpr std::int32_t kErrorPrimingDepthTooLarge = errorCode(0x82A5);
inline constexpr std::int32_t kErrorInternalSWError = errorCode(0x82A8);
inline constexpr std::int32_t kErrorInvalidDistanceBetweenTwoMarkerPositions = errorCode(0x82AB);
inline constexpr std::int32_t kErrorInvalidNumberOfMarkersOnAWaveform = errorCode(0x82AC);
inline constexpr std::int32_t kErrorGenerationUnconfigured = errorCode(0x82AE);
inline constexpr std::int32_t kErrorInitiateNotCalled = errorCode(0x82AF);

// The platform's invalid-parameter code, under the constant name the platform gives it.
inline constexpr std::int32_t nQXAPALS100_tStatus_kInvalidParameter = -52005;

}  // namespace qxwgen_errors
