/*
 * Gives the script compiler its own names for catalogue errors and one way to throw them with a
 * script position. QXWSC_THROW_AT takes an entry, forms the error site where the macro is written
 * and passes the entry's code to throwAtPosition, which has qxerr::throwError build the
 * elaboration: line, column, then the caller's additions. The names only refer to the catalogue,
 * so the codes themselves are kept there.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

// The catalogue entries the script compiler raises, each under its own error-constant text.
namespace qxwfmscriptcompiler_errors {
// This and the names below are references, not copies: each names the catalogue's own object, so a
// code changed there needs no change here. Being constexpr, they can bind only to objects of
// static storage duration.
inline constexpr const qxerr::CatalogueEntry& kErrorKeywordExpectedInScript =
    qxerr::catalogue::kErrorKeywordExpectedInScript;
inline constexpr const qxerr::CatalogueEntry& kErrorScriptHasInvalidIdentifier =
    qxerr::catalogue::kErrorScriptHasInvalidIdentifier;
inline constexpr const qxerr::CatalogueEntry& kErrorIntegerExpectedInScript =
    qxerr::catalogue::kErrorIntegerExpectedInScript;
inline constexpr const qxerr::CatalogueEntry& kErrorInvalidSubsetLengthInScript =
    qxerr::catalogue::kErrorInvalidSubsetLengthInScript;
inline constexpr const qxerr::CatalogueEntry& kErrorInvalidLoopIterationsInScript =
    qxerr::catalogue::kErrorInvalidLoopIterationsInScript;
inline constexpr const qxerr::CatalogueEntry& kErrorScriptHasInvalidCharacter =
    qxerr::catalogue::kErrorScriptHasInvalidCharacter;
inline constexpr const qxerr::CatalogueEntry& kErrorRepeatLoopNestingTooDeepInScript =
    qxerr::catalogue::kErrorRepeatLoopNestingTooDeepInScript;
inline constexpr const qxerr::CatalogueEntry& kErrorMarkerPositionOutsideSubsetInScript =
    qxerr::catalogue::kErrorMarkerPositionOutsideSubsetInScript;
inline constexpr const qxerr::CatalogueEntry& kErrorLoopOrProcedureWithNoSamplesGenerated =
    qxerr::catalogue::kErrorLoopOrProcedureWithNoSamplesGenerated;
inline constexpr const qxerr::CatalogueEntry& kErrorClearIsLastInstructionOfLoopInScript =
    qxerr::catalogue::kErrorClearIsLastInstructionOfLoopInScript;
inline constexpr const qxerr::CatalogueEntry& kErrorMarkerNotSupportedInWait =
    qxerr::catalogue::kErrorMarkerNotSupportedInWait;
inline constexpr const qxerr::CatalogueEntry& kErrorMarkerPositionNotMultipleOfQuantum =
    qxerr::catalogue::kErrorMarkerPositionNotMultipleOfQuantum;
inline constexpr const qxerr::CatalogueEntry& kErrorSubsetLengthNotMultipleOfQuantum =
    qxerr::catalogue::kErrorSubsetLengthNotMultipleOfQuantum;
inline constexpr const qxerr::CatalogueEntry& kErrorStartOffsetNotMultipleOfQuantum =
    qxerr::catalogue::kErrorStartOffsetNotMultipleOfQuantum;
inline constexpr const qxerr::CatalogueEntry& kErrorNumSamplesToWaitNotMultipleOfQuantum =
    qxerr::catalogue::kErrorNumSamplesToWaitNotMultipleOfQuantum;
inline constexpr const qxerr::CatalogueEntry& kErrorNumSampsToWaitNotGreaterThanMinWaitLengthInScript =
    qxerr::catalogue::kErrorNumSampsToWaitNotGreaterThanMinWaitLengthInScript;
}  // namespace qxwfmscriptcompiler_errors

namespace qxwfmscriptcompiler {

// Script errors name their place first: line and column of the faulty token or node, then whatever
// `elaborate(qxerr::ElaborationBuilder&)` adds.
template <typename Elaborate>
[[noreturn]] void throwAtPosition(std::int32_t code, const qxerr::ErrorSite& site, std::int32_t line,
                                  std::int32_t column, Elaborate&& elaborate) {
    // The lambda captures by reference, which holds because line, column and elaborate live until
    // the throwError call is over. This function is [[noreturn]] and has no statement after that
    // call, so throwError must not return either.
    qxerr::throwError(code, site, [&](qxerr::ElaborationBuilder& builder) {
        // Token positions count from 1, so the casts keep their value; a negative number would
        // turn into a very large one.
        builder.addUsageUInt32("kUsageTypeLineNumber", static_cast<std::uint32_t>(line))
            .addUsageUInt32("kUsageTypePositionInLine", static_cast<std::uint32_t>(column));
        // Forwarding is fine because the callable is used just once here, after the position
        // entries have been added.
        std::forward<Elaborate>(elaborate)(builder);
    });
}

[[noreturn]] inline void throwAtPosition(std::int32_t code, const qxerr::ErrorSite& site, std::int32_t line,
                                         std::int32_t column) {
    // The fifth argument selects the template above, so this overload does not call itself;
    // kNoEntries stands in for the caller's elaboration.
    throwAtPosition(code, site, line, column, qxerr::kNoEntries);
}

}  // namespace qxwfmscriptcompiler

// QXWSC_THROW_AT(qxwfmscriptcompiler_errors::NAME, line, column [, elaborate]) throws the entry's code from
// this line at a script position.
#define QXWSC_THROW_AT(entry, line, column, ...)                                          \
    ::qxwfmscriptcompiler::throwAtPosition((entry).code, QXERR_ENTRY_SITE(entry), (line), \
                                           (column)__VA_OPT__(, ) __VA_ARGS__)
