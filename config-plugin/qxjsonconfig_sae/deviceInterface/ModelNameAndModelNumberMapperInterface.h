#pragma once

#include <cstdint>
#include <string>

namespace qxjsonconfig_sae {

// Model names and product codes of the board family.
class ModelNameAndModelNumberMapperInterface {
public:
    virtual ~ModelNameAndModelNumberMapperInterface() = default;
    // The product code of a full model name (letter case ignored); a name no model has is refused.
    virtual std::uint32_t getModelNumber(const char* modelName) = 0;
    // The full model name, "" for a number no model has.
    virtual std::string getModelName(std::uint32_t modelNumber) = 0;
};

}  // namespace qxjsonconfig_sae
