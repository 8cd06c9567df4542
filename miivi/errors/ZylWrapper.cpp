/*
 * Forwards translation and code mapping to the functions that do the work.
 */
#include "miivi/errors/ZylWrapper.h"

#include "foundation/qxerr/ErrorCodeMapping.h"
#include "foundation/qxxlator/Translate.h"

namespace miivi {

void ZylWrapper::translate(const qxerr::Status& status, std::uint32_t language, std::uint32_t flags,
                           qxhtl::BasicString& text, qxerr::Status& outcome) {
    qxxlator::translateStatusToBasicString(status, language, flags, text, outcome);
}

// The code is both replaced and returned; the pointer must not be null.
std::int32_t ZylWrapper::mapErrorCode(std::int32_t* code) {
    return qxzyl::mapErrorCodeInPlace(*code);
}

}  // namespace miivi
