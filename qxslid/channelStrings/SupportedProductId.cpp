/*
 * Decides whether a product id or model name belongs to the family by looking it up in the model
 * table, and throws the same catalogue entry for either when it does not.
 */
#include "qxslid/channelStrings/SupportedProductId.h"

#include "foundation/constants/ProductCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

void checkSupportedProductId(std::uint32_t productId) {
    // The model table holds exactly the family.
    if (getModelNameFromProductId(productId).empty())
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_RESOURCE_UNKNOWN_ivierrors);
}

std::uint32_t supportedProductIdOfModel(const char* modelName) {
    const std::uint32_t productId = getProductIdFromModelName(modelName);
    // An id of 0 means that the look-up found no model.
    if (productId != 0)
        return productId;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_RESOURCE_UNKNOWN_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        // A null name is reported as empty text.
        b.addUsageString("kUsageTypeInvalidValue", modelName ? modelName : "")
            .addUsageStringArray("kUsageTypeValidValues", getShortModelNames());
    });
}

}  // namespace qxVelmarQXFgenPlugin
