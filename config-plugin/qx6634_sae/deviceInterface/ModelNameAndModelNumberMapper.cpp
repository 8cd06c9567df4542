/*
 * Translates between model names and product codes through the product-code lookups. A code of 0
 * means that the name is unknown and raises, while the reverse direction hands back the lookup's
 * answer unchecked.
 */
#include "config-plugin/qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper.h"

#include "foundation/constants/ProductCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qx6634_sae {
std::uint32_t ModelNameAndModelNumberMapper::getModelNumber(const char* modelName) {
    const std::uint32_t productCode = qxVelmarQXFgenPlugin::getProductIdFromFullModelName(modelName);
    if (productCode == 0)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNewBoardModelUnknown,
                          [&](qxerr::ElaborationBuilder& builder) {
                              // A null name is reported as an empty string, so the builder is
                              // never given a null pointer.
                              builder.addUsageString("kUsageTypeInvalidValue", modelName ? modelName : "");
                          });
    return productCode;
}

std::string ModelNameAndModelNumberMapper::getModelName(std::uint32_t modelNumber) {
    return qxVelmarQXFgenPlugin::getModelNameFromProductId(modelNumber);
}

}  // namespace qx6634_sae
