#pragma once

#include <cstdint>

#include "foundation/identity/DeliverableIdentity.h"

namespace qxerr {

// The static, read-only record of one raise site. Field order is part of the contract.
struct ErrorSite {
    const char* file;
    std::int32_t line;
    const char* component;      // may be null
    const char* errorConstant;  // source text of the code argument, e.g. "ivierrors::ERR_NULL_POINTER"
};

}  // namespace qxerr

// The error site of this line, naming the code expression as written.
#define QXERR_SITE(codeExpression)                                                                        \
    ([]() -> const ::qxerr::ErrorSite& {                                                                  \
        static constexpr ::qxerr::ErrorSite site{__FILE__, __LINE__, ::qx::identity::kComponentName,     \
                                                 #codeExpression};                                        \
        return site;                                                                                      \
    }())
