#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"

namespace qxxlator::json1 {

// Lays out the text of one translated status (and of each nested error, at its depth) before it is
// appended to the output.
class NestedFormatter {
public:
    virtual ~NestedFormatter() = default;
    virtual void format(std::int32_t depth, qxhtl::BasicString& text, qxerr::Status& status) = 0;
};

}  // namespace qxxlator::json1
