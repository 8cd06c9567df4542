#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"

namespace qxjsonconfig_sae {

std::string itemNameFromToken(const std::string& token) {
    std::string name = token;
    if (name.starts_with("PCI:") || name.starts_with("USB:")) {
        if (const auto slash = name.find('/'); slash != std::string::npos)
            name[slash] = '-';
    }
    return name;
}

}  // namespace qxjsonconfig_sae
