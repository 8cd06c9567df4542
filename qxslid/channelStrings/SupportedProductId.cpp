#include "qxslid/channelStrings/SupportedProductId.h"

#include <string>
#include <vector>

#include "foundation/constants/ProductCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The model table answers by product code only, and product codes are PCI device identifiers: 16 bits.
constexpr std::uint32_t kLastProductCode = 0xFFFF;

std::vector<std::string> supportedModelNames() {
    std::vector<std::string> names;
    for (std::uint32_t productId = 1; productId <= kLastProductCode; ++productId) {
        if (std::string name = getShortModelNameFromProductId(productId); !name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

void checkSupportedProductId(std::uint32_t productId) {
    // The model table holds exactly the family.
    if (getModelNameFromProductId(productId).empty())
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_RESOURCE_UNKNOWN_ivierrors);
}

std::uint32_t supportedProductIdOfModel(const char* modelName) {
    const std::uint32_t productId = getProductIdFromModelName(modelName);
    if (productId != 0)
        return productId;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_RESOURCE_UNKNOWN_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeInvalidValue", modelName ? modelName : "")
            .addUsageStringArray("kUsageTypeValidValues", supportedModelNames());
    });
}

}  // namespace qxVelmarQXFgenPlugin
