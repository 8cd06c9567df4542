#include "api/OpenArguments.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

ViBoolean checkedResetDevice(ViBoolean resetDevice) {
    if (resetDevice != VI_TRUE && resetDevice != VI_FALSE) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "resetDevice")
                .addUsageInt32("kUsageTypeInvalidValue", resetDevice)
                .addUsageInt32Array("kUsageTypeValidValues", {VI_FALSE, VI_TRUE});
        });
    }
    return resetDevice;
}

}  // namespace qxVelmarQXFgenPlugin
