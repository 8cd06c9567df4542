#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxxlator/FormattingParameters.h"
#include "foundation/qxxlator/NestedFormatter.h"
#include "foundation/qxxlator/Session.h"

namespace qxxlator {

// Request flags of a translation.
inline constexpr std::uint32_t kFlagStatic = 1;
inline constexpr std::uint32_t kFlagDynamic = 2;
inline constexpr std::uint32_t kFlagDebug = 4;
inline constexpr std::uint32_t kFlagNested = 8;

// Appends the translation of (code, detail) to `output`: the static text, the dynamic and the debug
// items of the detail's translator as the flags ask (with the dynamic items, for a code whose explanation
// asks for the detail that follows, an internal fault's, the translator's "detail" items), laid out by the
// parameters and the formatter, then (flag 8) each "nested_error" of the detail one level deeper.
void translateErrStatusToFormattedText(Session& session, const FormattingParameters& parameters,
                                       json1::NestedFormatter& formatter, std::int32_t depth,
                                       std::int32_t code, const char* detailJson, std::uint32_t language,
                                       std::uint32_t flags, qxhtl::BasicString& output,
                                       qxerr::Status& status);

// Appends the items of a json1 "dynamic", "detail" or "debug" array. An empty object counts as an empty array, as
// JSON encoders that cannot tell an empty table's kind write it.
void formatDynamicReportItems(const FormattingParameters& parameters, const char* items,
                              qxhtl::BasicString& output, qxerr::Status& status);

}  // namespace qxxlator
