#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeRefusal.h"
#include "frameworks/atat/attributes/Setter.h"

namespace atat {

// Refuses every user set with errorCode (read-only or unsupported attributes). Reset and the driver's own
// writes do not run the user-set hooks, so they still work.
template <typename T>
class NotSettable : public virtual Setter<T>, private AttributeRefusal {
public:
    explicit NotSettable(std::int32_t errorCode) : AttributeRefusal(errorCode) {}

    void beforeUserSet(iattr::AttributeInterface<T>& attribute) override {
        refuse(attribute, QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode));
    }
    void beforeReset(iattr::AttributeInterface<T>&) override {}
    void afterUserSet(iattr::AttributeInterface<T>& attribute) override {
        refuse(attribute, QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode));
    }
    void afterReset(iattr::AttributeInterface<T>&) override {}
};

}  // namespace atat
