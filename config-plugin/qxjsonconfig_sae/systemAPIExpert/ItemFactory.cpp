/*
 * Lists the configuration's entries as item names and builds items from such names. A name is
 * mapped back to its token, and the token selects the property provider and the two devices handed
 * to the new item. A missing entry drops that item from the result, while other errors reach the
 * caller.
 */
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemFactory.h"

#include <memory>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/Item.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig_sae {

std::vector<std::string> ItemFactory::getItemNames() {
    // Held in a local so that the entries stay alive for the whole loop.
    const std::shared_ptr<const qxjsonconfig::ConfigurationData> snapshot =
        services_.configuration.snapshot();
    std::vector<std::string> names;
    names.reserve(snapshot->deviceEntries().size());
    for (const auto& [token, entry] : snapshot->deviceEntries())
        names.push_back(itemNameFromToken(token));
    return names;
}

std::vector<sysapicpp::ItemHolder> ItemFactory::createItems(const std::vector<std::string>& names) {
    std::vector<sysapicpp::ItemHolder> items;
    items.reserve(names.size());
    // The result can be shorter than `names`, so positions in the two need not match. A name given
    // twice yields two items.
    for (const std::string& name : names)
        if (std::optional<sysapicpp::ItemHolder> item = createItem(tokenFromItemName(name)))
            items.push_back(std::move(*item));
    return items;
}

std::optional<sysapicpp::ItemHolder> ItemFactory::createItem(const std::string& token) {
    // Another process may delete the entry at any moment; every part of the item reads it.
    try {
        std::unique_ptr<CompositePropertyProvider> provider =
            providers_.createPropertyProvider(token.c_str());
        DiagnosticDeviceInterface& diagnostics = *diagnosticDevices_.get(token.c_str());
        FirmwareDeviceInterface& firmware = *firmwareDevices_.get(token.c_str());
        return sysapicpp::SharedPtrHelper<sysapicpp::Item>::create(
            std::make_shared<Item>(token, services_, diagnostics, firmware, std::move(provider)));
    } catch (const qxerr::Exception& error) {
        // Only the missing entry becomes an empty result; any other code is rethrown unchanged.
        if (error.code() != qxerr::catalogue::kErrorDeviceEntryNotFound.code)
            throw;
        return std::nullopt;
    }
}

}  // namespace qxjsonconfig_sae
