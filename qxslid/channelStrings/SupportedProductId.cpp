#include "qxslid/channelStrings/SupportedProductId.h"

#include "foundation/constants/ProductCodes.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

void checkSupportedProductId(std::uint32_t productId) {
    // The model table holds exactly the family.
    if (getModelNameFromProductId(productId).empty())
        QXERR_THROW(qxerr::errorCode(0x0060), "ivierrors::ERR_RESOURCE_UNKNOWN");
}

}  // namespace qxVelmarQXFgenPlugin
