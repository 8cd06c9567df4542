#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The one table that ties the boards' product codes (PCI device identifiers) to their model names.
// Pure functions over constant data; safe from any thread. Unknown codes give "", unknown names give 0:
// each caller decides what that means.
namespace qxVelmarQXFgenPlugin {

std::string getModelNameFromProductId(std::uint32_t productId);
std::string getShortModelNameFromProductId(std::uint32_t productId);
// Whole names only, letter case ignored; a null name gives 0.
std::uint32_t getProductIdFromModelName(const char* shortModelName);
std::uint32_t getProductIdFromFullModelName(const char* fullModelName);
// Every short model name of the table, in its order.
std::vector<std::string> getShortModelNames();

inline constexpr std::uint32_t kDefaultModelProductId = 0x78DA;
// Made once and never destroyed: a call still running while the process exits reads it whole.
inline const std::string& kDefaultModelName =
    *new std::string(getShortModelNameFromProductId(kDefaultModelProductId));

}  // namespace qxVelmarQXFgenPlugin
