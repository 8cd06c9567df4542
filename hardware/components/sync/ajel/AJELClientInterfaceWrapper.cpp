/*
 * Generates the forwarding body of each entry point from the QXAJEL_ENTRY_POINTS list, with ready
 * as the common gate before the call.
 */
#include "hardware/components/sync/ajel/AJELClientInterfaceWrapper.h"

#include "hardware/components/sync/ajel/AJELTypes.h"

namespace ajel_wrapper {

// The initializer fills entryPoints_ through a reference, so that member must stay declared before
// initializer_.
AJELClientInterfaceWrapperImpl::AJELClientInterfaceWrapperImpl()
    : initializer_(std::make_unique<AJELClientFunctionsInitializerImpl>(entryPoints_)) {}

bool AJELClientInterfaceWrapperImpl::ready(const void* entry, qxajel_Status* status) {
    // Tested first because checkFunctionsLoaded overwrites the status. Only negative codes stop
    // the call: -52005 does, 5 does not.
    if (status->code < 0)
        return false;
    if (!initializer_->checkFunctionsLoaded(ajelch::driverStatus(*status)))
        return false;
    return entry != nullptr;
}

#define AJEL_WRAPPER_FORWARD(name, Result, parameters, arguments)             \
    Result AJELClientInterfaceWrapperImpl::name parameters {                  \
        if (!ready(reinterpret_cast<const void*>(entryPoints_.name), status)) \
            return Result();                                                  \
        return entryPoints_.name arguments;                                   \
    }
QXAJEL_ENTRY_POINTS(AJEL_WRAPPER_FORWARD)
#undef AJEL_WRAPPER_FORWARD

}  // namespace ajel_wrapper
