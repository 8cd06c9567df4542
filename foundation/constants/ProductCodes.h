#pragma once

#include <cstdint>
#include <string>

// The one table that ties the boards' product codes (PCI device identifiers) to their model names.
// Pure functions over constant data; safe from any thread. Unknown codes give "", unknown names give 0:
// each caller decides what that means.
namespace qxVelmarQXFgenPlugin {

std::string getModelNameFromProductId(std::uint32_t productId);
std::string getShortModelNameFromProductId(std::uint32_t productId);
// Whole names only, letter case ignored; a null name gives 0.
std::uint32_t getProductIdFromModelName(const char* shortModelName);
std::uint32_t getProductIdFromFullModelName(const char* fullModelName);

inline constexpr std::uint32_t kDefaultModelProductId = 0x78DA;
inline const std::string kDefaultModelName = getShortModelNameFromProductId(kDefaultModelProductId);

}  // namespace qxVelmarQXFgenPlugin
