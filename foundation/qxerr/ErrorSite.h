#pragma once

#include <cstdint>

#include "foundation/identity/DeliverableIdentity.h"

namespace qxerr {

// The static, read-only record of one raise site. Field order is part of the contract.
struct ErrorSite {
    const char* file;
    std::int32_t line;
    const char* component;      // may be null
    const char* errorConstant;  // the error constant as users see it, e.g. "ivierrors::ERR_NULL_POINTER"
};

}  // namespace qxerr

// The error site of this line, recording `constant` (a constant expression) as its error constant.
#define QXERR_CONSTANT_SITE(constant)                                                                \
    ([]() -> const ::qxerr::ErrorSite& {                                                             \
        static constexpr ::qxerr::ErrorSite site{__FILE__, __LINE__, ::qx::identity::kComponentName, \
                                                 constant};                                          \
        return site;                                                                                 \
    }())
// The error site of this line, naming the error constant as `constantText`, a string literal written out
// at the raise site, so that renaming or reformatting the code expression leaves what users see alone.
#define QXERR_SITE(constantText) QXERR_CONSTANT_SITE("" constantText)
