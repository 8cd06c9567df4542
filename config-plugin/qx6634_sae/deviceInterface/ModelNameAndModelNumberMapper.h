#pragma once

#include "config-plugin/qxjsonconfig_sae/deviceInterface/ModelNameAndModelNumberMapperInterface.h"

namespace qx6634_sae {

// The board family's product-code table. No state; any thread may call.
class ModelNameAndModelNumberMapper : public qxjsonconfig_sae::ModelNameAndModelNumberMapperInterface {
public:
    // A null name or one no model has raises kErrorNewBoardModelUnknown, naming the name given.
    std::uint32_t getModelNumber(const char* modelName) override;
    std::string getModelName(std::uint32_t modelNumber) override;
};

}  // namespace qx6634_sae
