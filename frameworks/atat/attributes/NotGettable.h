/*
 * Ends a public read in an error, because both hooks that run before one hand the attribute to
 * refuse with the code given at construction.
 */
#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeRefusal.h"
#include "frameworks/atat/attributes/Getter.h"

namespace atat {

// Refuses every public read with errorCode (attributes the board does not support).
template <typename T>
class NotGettable : public virtual Getter<T>, private AttributeRefusal {
public:
    explicit NotGettable(std::int32_t errorCode) : AttributeRefusal(errorCode) {}

    void beforeGet(iattr::AttributeInterface<T>& attribute) override {
        refuse(attribute, QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode));
    }
    // Needed besides beforeGet, since a read of the coerced value runs this hook.
    void beforeReadCoerced(iattr::AttributeInterface<T>& attribute) override {
        refuse(attribute, QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode));
    }
};

}  // namespace atat
