#pragma once

#include <cstdint>
#include <utility>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxwfmscriptcompiler_errors {
inline constexpr std::int32_t kErrorKeywordExpectedInScript = qxerr::errorCode(0x82C0);
inline constexpr std::int32_t kErrorScriptHasInvalidIdentifier = qxerr::errorCode(0x82C1);
inline constexpr std::int32_t kErrorIntegerExpectedInScript = qxerr::errorCode(0x82C2);
inline constexpr std::int32_t kErrorInvalidSubsetLengthInScript = qxerr::errorCode(0x82C4);
inline constexpr std::int32_t kErrorInvalidLoopIterationsInScript = qxerr::errorCode(0x82C5);
inline constexpr std::int32_t kErrorScriptHasInvalidCharacter = qxerr::errorCode(0x82C7);
inline constexpr std::int32_t kErrorRepeatLoopNestingTooDeepInScript = qxerr::errorCode(0x82C8);
inline constexpr std::int32_t kErrorMarkerPositionOutsideSubsetInScript = qxerr::errorCode(0x82C9);
inline constexpr std::int32_t kErrorLoopOrProcedureWithNoSamplesGenerated = qxerr::errorCode(0x82CB);
inline constexpr std::int32_t kErrorClearIsLastInstructionOfLoopInScript = qxerr::errorCode(0x82CD);
inline constexpr std::int32_t kErrorMarkerNotSupportedInWait = qxerr::errorCode(0x82CE);
inline constexpr std::int32_t kErrorMarkerPositionNotMultipleOfQuantum = qxerr::errorCode(0x82CF);
inline constexpr std::int32_t kErrorSubsetLengthNotMultipleOfQuantum = qxerr::errorCode(0x82D0);
inline constexpr std::int32_t kErrorStartOffsetNotMultipleOfQuantum = qxerr::errorCode(0x82D1);
inline constexpr std::int32_t kErrorNumSamplesToWaitNotMultipleOfQuantum = qxerr::errorCode(0x82D2);
inline constexpr std::int32_t kErrorNumSampsToWaitNotGreaterThanMinWaitLengthInScript =
    qxerr::errorCode(0x82D3);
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
