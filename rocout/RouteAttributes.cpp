#include "rocout/RouteAttributes.h"

#include <exception>

namespace rocout {

RouteAttributes::RouteAttributes(RoCoSessionInterface& session)
    : session_(session), handle_(session.RouteAttributes_new()), owned_(true) {}

RouteAttributes::~RouteAttributes() {
    if (!owned_)
        return;
    try {
        session_.RouteAttributes_destroy(handle_);
    } catch (const std::exception&) {
        // Only a session without a usable library raises here, and such a session made no handle.
    }
}

void RouteAttributes::setCalculationTargetState(std::uint32_t state) {
    session_.RouteAttributes_setCalculationTargetState(handle_, state);
}

}  // namespace rocout
