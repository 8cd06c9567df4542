#include "config-plugin/qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper.h"

#include "foundation/constants/ProductCodes.h"
#include "foundation/sysapicpp/HResultException.h"

namespace qx6634_sae {
namespace {

constexpr qxerr::ErrorSite kUnknownModelSite{"qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper", 22,
                                             qx::identity::kComponentName, nullptr};

}  // namespace

std::uint32_t ModelNameAndModelNumberMapper::getModelNumber(const char* modelName) {
    const std::uint32_t productCode = qxVelmarQXFgenPlugin::getProductIdFromFullModelName(modelName);
    if (productCode == 0)
        throw sysapicpp::ValidationValueException(kUnknownModelSite);
    return productCode;
}

std::string ModelNameAndModelNumberMapper::getModelName(std::uint32_t modelNumber) {
    return qxVelmarQXFgenPlugin::getModelNameFromProductId(modelNumber);
}

}  // namespace qx6634_sae
