/*
 * Gathers the error codes of the generation library in one namespace, as signed 32-bit constants
 * copied from the `code` member of the entries in the qxerr catalogue. No number is written here,
 * so a code changed in the catalogue reaches the users of these names on the next build, and an
 * entry missing there stops the build. The download code throws the catalogue entries themselves
 * through QXERR_THROW_ENTRY, which can attach details to the error; the constants here carry the
 * number alone, for code that needs to compare or pass on a code.
 */
#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// Error codes of the generation library. Raise them by these names: the name as written becomes the
// status's "error_constant".
namespace qxwgen_errors {

inline constexpr std::int32_t kErrorWritePositionIsNotMultipleOfAlignmentQuantum =
    qxerr::catalogue::kErrorWritePositionIsNotMultipleOfAlignmentQuantum.code;
inline constexpr std::int32_t kErrorWritePositionIsOutsideWaveformBoundary =
    qxerr::catalogue::kErrorWritePositionIsOutsideWaveformBoundary.code;
inline constexpr std::int32_t kErrorNumSamplesToAllocateIsNotMultipleOfAlignmentQuantum =
    qxerr::catalogue::kErrorNumSamplesToAllocateIsNotMultipleOfAlignmentQuantum.code;
inline constexpr std::int32_t kErrorNumSamplesInWaveformMustBeGreaterThanZero =
    qxerr::catalogue::kErrorNumSamplesInWaveformMustBeGreaterThanZero.code;
inline constexpr std::int32_t kErrorInvalidWaveformLengthToIgnore =
    qxerr::catalogue::kErrorInvalidWaveformLengthToIgnore.code;
inline constexpr std::int32_t kErrorCannotWriteDataOutsideWaveformBoundaries =
    qxerr::catalogue::kErrorCannotWriteDataOutsideWaveformBoundaries.code;
inline constexpr std::int32_t kErrorActiveSequenceNotSpecified =
    qxerr::catalogue::kErrorActiveSequenceNotSpecified.code;
inline constexpr std::int32_t kErrorDeviceDataUnderflow = qxerr::catalogue::kErrorDeviceDataUnderflow.code;
// DownloadFifo::checkTimeout raises this error when less than 1 ms is left, and
// DownloadManager::waitForTransferDone raises it when the board does not report the transfer done
// in time. The code 0xBFFA8295 is negative as a signed 32-bit value: -1074101611.
inline constexpr std::int32_t kErrorWriteWaveformTimeout = qxerr::catalogue::kErrorWriteWaveformTimeout.code;
inline constexpr std::int32_t kErrorSequenceSizeTooLarge = qxerr::catalogue::kErrorSequenceSizeTooLarge.code;
inline constexpr std::int32_t kErrorRequestedWaveformLengthExceedsAllocatedLength =
    qxerr::catalogue::kErrorRequestedWaveformLengthExceedsAllocatedLength.code;
inline constexpr std::int32_t kErrorRequestedWaveformLengthIsTooSmall =
    qxerr::catalogue::kErrorRequestedWaveformLengthIsTooSmall.code;
inline constexpr std::int32_t kErrorInvalidStartPositionAndWaveformLengthCombination =
    qxerr::catalogue::kErrorInvalidStartPositionAndWaveformLengthCombination.code;
inline constexpr std::int32_t kErrorStartPositionExceedsWaveformLength =
    qxerr::catalogue::kErrorStartPositionExceedsWaveformLength.code;
inline constexpr std::int32_t kErrorMarkerPositionExceedsLastElementInWaveform =
    qxerr::catalogue::kErrorMarkerPositionExceedsLastElementInWaveform.code;
inline constexpr std::int32_t kErrorSpecifiedWaveformNotFound =
    qxerr::catalogue::kErrorSpecifiedWaveformNotFound.code;
inline constexpr std::int32_t kErrorWaveformNameIsEmpty = qxerr::catalogue::kErrorWaveformNameIsEmpty.code;
inline constexpr std::int32_t kErrorWaveformNameAlreadyExists =
    qxerr::catalogue::kErrorWaveformNameAlreadyExists.code;
inline constexpr std::int32_t kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA =
    qxerr::catalogue::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA.code;
inline constexpr std::int32_t kErrorPrimingDepthTooLarge = qxerr::catalogue::kErrorPrimingDepthTooLarge.code;
// DownloadManager uses this one error for several refusals: a zero block size, a range beyond the
// data, a step called without a transfer, or more bytes than the FIFO holds. Only the usage fields
// attached to the error tell them apart.
inline constexpr std::int32_t kErrorInternalSWError = qxerr::catalogue::kErrorInternalSWError.code;
inline constexpr std::int32_t kErrorInvalidDistanceBetweenTwoMarkerPositions =
    qxerr::catalogue::kErrorInvalidDistanceBetweenTwoMarkerPositions.code;
inline constexpr std::int32_t kErrorInvalidNumberOfMarkersOnAWaveform =
    qxerr::catalogue::kErrorInvalidNumberOfMarkersOnAWaveform.code;
inline constexpr std::int32_t kErrorGenerationUnconfigured =
    qxerr::catalogue::kErrorGenerationUnconfigured.code;
inline constexpr std::int32_t kErrorInitiateNotCalled = qxerr::catalogue::kErrorInitiateNotCalled.code;

// The platform's invalid-parameter code, under the constant name the platform gives it.
inline constexpr std::int32_t nQXAPALS100_tStatus_kInvalidParameter =
    qxerr::catalogue::qxapalerr_invalidParameter.code;

}  // namespace qxwgen_errors
