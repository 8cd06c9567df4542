/*
 * Hands a failure to Status and returns its answer, on which callers decide whether to add debug
 * details.
 */
#include "foundation/qxxlator/Failure.h"

namespace qxxlator {

bool raise(qxerr::Status& status, std::int32_t code, const qxerr::ErrorSite& site) {
    return qxerr::Status::setCodeWithConstant(status, code, site);
}

}  // namespace qxxlator
