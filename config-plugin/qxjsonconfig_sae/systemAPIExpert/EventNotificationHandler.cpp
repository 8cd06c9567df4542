#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/EventNotificationHandler.h"

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"

namespace qxjsonconfig_sae {

void EventNotificationHandler::run() {
    for (;;) {
        qxjsonconfig::ChangedTokens changes;
        if (!configuration_.waitForChanges(changes))
            return;
        for (const auto& [changeType, tokens] : changes) {
            std::vector<std::string> names;
            names.reserve(tokens.size());
            for (const std::string& token : tokens)
                names.push_back(itemNameFromToken(token));
            // One change that cannot be delivered must not end the thread, nor the process with it.
            try {
                cache_.notifyChange(changeType, names);
                handler_.notify(static_cast<std::uint32_t>(changeType), names);
            } catch (...) {
            }
        }
    }
}

}  // namespace qxjsonconfig_sae
