#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxxlator/FormattingParameters.h"
#include "foundation/qxxlator/NestedFormatter.h"
#include "foundation/qxxlator/Session.h"

namespace qxxlator::json1 {

// Plain text: each item on a line of its own as "key: value", elaboration items as they are, nested
// errors indented by three spaces per level, blocks separated by an empty line.
const FormattingParameters& rawTextParameters();

class RawTextFormatter final : public NestedFormatter {
public:
    // Trims line ends from both ends, indents every line of a nested block, and ends the block with "\n\n".
    void format(std::int32_t depth, qxhtl::BasicString& text, qxerr::Status& status) override;
};

// The raw text of a failed status (nothing for code 0), without line ends at either end.
void translateErrStatusToRawText(Session& session, const qxerr::Status& toTranslate, std::uint32_t language,
                                 std::uint32_t flags, qxhtl::BasicString& output, qxerr::Status& status);

}  // namespace qxxlator::json1
