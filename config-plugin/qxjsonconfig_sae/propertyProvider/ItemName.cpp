/*
 * Converts between persistent tokens and item names; both directions share one helper with the two
 * characters exchanged.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"

namespace qxjsonconfig_sae {
namespace {

std::string replaceFirstInBusName(std::string text, char from, char to) {
    if (text.starts_with("PCI:") || text.starts_with("USB:")) {
        // Only the first match changes: "PCI:1/2/3" becomes "PCI:1-2/3". A text without the
        // character stays as it is.
        if (const auto at = text.find(from); at != std::string::npos)
            text[at] = to;
    }
    return text;
}

}  // namespace

std::string itemNameFromToken(const std::string& token) {
    return replaceFirstInBusName(token, '/', '-');
}

std::string tokenFromItemName(const std::string& name) {
    return replaceFirstInBusName(name, '-', '/');
}

}  // namespace qxjsonconfig_sae
