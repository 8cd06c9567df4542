/*
 * Refuses null strings and malformed reset flags, throwing an error that names the first bad
 * argument.
 */
#include "api/OpenArguments.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"

namespace qxVelmarQXFgenPlugin {

void checkOpenArguments(ViConstString resourceName, ViBoolean resetDevice) {
    hedera::parameterValidation::throwIfNull(resourceName, "resourceName");
    // A flag is not read as "anything but zero": 2 is refused and reported with its value.
    if (resetDevice == VI_TRUE || resetDevice == VI_FALSE)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", "resetDevice")
            .addUsageInt32("kUsageTypeInvalidValue", resetDevice);
    });
}

// Runs the shorter check first, so a null resourceName is reported ahead of a null optionString.
void checkOpenArguments(ViConstString resourceName, ViBoolean resetDevice, ViConstString optionString) {
    checkOpenArguments(resourceName, resetDevice);
    hedera::parameterValidation::throwIfNull(optionString, "optionString");
}

}  // namespace qxVelmarQXFgenPlugin
