#pragma once

#include <string>

namespace qxjsonconfig_sae {

// The name under which the service knows the item of a persistent token: a token that begins with
// "PCI:" or "USB:" has its first '/' turned into '-'; any other token is the name unchanged.
std::string itemNameFromToken(const std::string& token);

// The token of an item name: a name that begins with "PCI:" or "USB:" has its first '-' turned into '/'.
std::string tokenFromItemName(const std::string& name);

}  // namespace qxjsonconfig_sae
