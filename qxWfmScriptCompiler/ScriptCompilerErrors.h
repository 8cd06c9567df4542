#pragma once

#include <cstdint>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxwfmscriptcompiler_errors {
inline constexpr std::int32_t kErrorKeywordExpectedInScript =
    qxerr::catalogue::kErrorKeywordExpectedInScript.code;
inline constexpr std::int32_t kErrorScriptHasInvalidIdentifier =
    qxerr::catalogue::kErrorScriptHasInvalidIdentifier.code;
inline constexpr std::int32_t kErrorIntegerExpectedInScript =
    qxerr::catalogue::kErrorIntegerExpectedInScript.code;
inline constexpr std::int32_t kErrorInvalidSubsetLengthInScript =
    qxerr::catalogue::kErrorInvalidSubsetLengthInScript.code;
inline constexpr std::int32_t kErrorInvalidLoopIterationsInScript =
    qxerr::catalogue::kErrorInvalidLoopIterationsInScript.code;
inline constexpr std::int32_t kErrorScriptHasInvalidCharacter =
    qxerr::catalogue::kErrorScriptHasInvalidCharacter.code;
inline constexpr std::int32_t kErrorRepeatLoopNestingTooDeepInScript =
    qxerr::catalogue::kErrorRepeatLoopNestingTooDeepInScript.code;
inline constexpr std::int32_t kErrorMarkerPositionOutsideSubsetInScript =
    qxerr::catalogue::kErrorMarkerPositionOutsideSubsetInScript.code;
inline constexpr std::int32_t kErrorLoopOrProcedureWithNoSamplesGenerated =
    qxerr::catalogue::kErrorLoopOrProcedureWithNoSamplesGenerated.code;
inline constexpr std::int32_t kErrorClearIsLastInstructionOfLoopInScript =
    qxerr::catalogue::kErrorClearIsLastInstructionOfLoopInScript.code;
inline constexpr std::int32_t kErrorMarkerNotSupportedInWait =
    qxerr::catalogue::kErrorMarkerNotSupportedInWait.code;
inline constexpr std::int32_t kErrorMarkerPositionNotMultipleOfQuantum =
    qxerr::catalogue::kErrorMarkerPositionNotMultipleOfQuantum.code;
inline constexpr std::int32_t kErrorSubsetLengthNotMultipleOfQuantum =
    qxerr::catalogue::kErrorSubsetLengthNotMultipleOfQuantum.code;
inline constexpr std::int32_t kErrorStartOffsetNotMultipleOfQuantum =
    qxerr::catalogue::kErrorStartOffsetNotMultipleOfQuantum.code;
inline constexpr std::int32_t kErrorNumSamplesToWaitNotMultipleOfQuantum =
    qxerr::catalogue::kErrorNumSamplesToWaitNotMultipleOfQuantum.code;
inline constexpr std::int32_t kErrorNumSampsToWaitNotGreaterThanMinWaitLengthInScript =
    qxerr::catalogue::kErrorNumSampsToWaitNotGreaterThanMinWaitLengthInScript.code;
}  // namespace qxwfmscriptcompiler_errors

namespace qxwfmscriptcompiler {

// Script errors name their place first: line and column of the faulty token or node, then whatever
// `elaborate(qxerr::ElaborationBuilder&)` adds.
template <typename Elaborate>
[[noreturn]] void throwAtPosition(std::int32_t code, const qxerr::ErrorSite& site, std::int32_t line,
                                  std::int32_t column, Elaborate&& elaborate) {
    qxerr::throwError(code, site, [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageUInt32("kUsageTypeLineNumber", static_cast<std::uint32_t>(line))
            .addUsageUInt32("kUsageTypePositionInLine", static_cast<std::uint32_t>(column));
        std::forward<Elaborate>(elaborate)(builder);
    });
}

[[noreturn]] inline void throwAtPosition(std::int32_t code, const qxerr::ErrorSite& site, std::int32_t line,
                                         std::int32_t column) {
    throwAtPosition(code, site, line, column, qxerr::kNoEntries);
}

}  // namespace qxwfmscriptcompiler

// QXWSC_THROW_AT(code, "constant text", line, column [, elaborate]) throws `code` from this line at a
// script position.
#define QXWSC_THROW_AT(code, constantText, line, column, ...)                                         \
    ::qxwfmscriptcompiler::throwAtPosition(static_cast<std::int32_t>(code), QXERR_SITE(constantText), \
                                           (line), (column)__VA_OPT__(, ) __VA_ARGS__)
