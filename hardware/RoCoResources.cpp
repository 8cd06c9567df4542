/*
 * Takes over a board's routing session and builds one terminal registry per listed channel, in
 * list order, all sharing that session.
 */
#include "hardware/RoCoResources.h"

#include <utility>

namespace qxVelmarQXFgenPlugin {

RoCoResources::RoCoResources(std::string deviceName, std::unique_ptr<rocout::RoCoSessionInterface> session,
                             const std::vector<std::uint32_t>& channels)
    : deviceName_(std::move(deviceName)), routingSession_(std::move(session)) {
    // Uses the member, since the parameter is null after the move.
    for (const std::uint32_t channel : channels)
        registries_.push_back(std::make_unique<TerminalRouteRegistry>(*routingSession_, deviceName_,
                                                                      static_cast<std::int32_t>(channel)));
}

}  // namespace qxVelmarQXFgenPlugin
