/*
 * Defines a channel's route requests in one constant table and drives them all from it. The
 * constructor makes one request per row and sets the end that stays fixed; applyTerminals later
 * fills the opposite end from the settings record. Nothing is programmed until applyRouteChanges
 * runs, so it has to follow applyTerminals for new terminals to take effect. The three share
 * routes_, indexed by the group and key of each row.
 */
#include "hardware/TerminalRouteRegistry.h"

#include <cstdio>
#include <utility>

#include "foundation/constants/TerminalNames.h"
#include "rocout/RouteSetting.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// In the table below, kSource marks a signal led out to other terminals and kDestination one that
// is taken in.
enum class FixedEnd { kSource, kDestination };

// One route request of a channel: the end fixed at construction and the terminals field that sets the
// other end.
struct RouteRow {
    TerminalRouteRegistry::RouteGroup group;
    // Must be unique within its group: a repeated key would find the existing request and
    // overwrite its fixed end instead of adding a route.
    std::int32_t key;
    const char* name;
    FixedEnd fixedEnd;
    // A pointer to member, so one loop can read a different settings field for each row.
    std::string ChannelRoutingTerminals::*terminals;
};

using Terminals = ChannelRoutingTerminals;
constexpr auto kTrigger = TerminalRouteRegistry::kTriggerRoutes;
constexpr auto kOutput = TerminalRouteRegistry::kOutputRoutes;
constexpr auto kBoardClock = TerminalRouteRegistry::kBoardClockRoutes;

// A new route needs only a row here. Within a group, requests are released and programmed in key
// order, because the map sorts them, not in the order of these rows.
const RouteRow kRoutes[] = {
    {kTrigger, 0, "StartTrigger", FixedEnd::kDestination, &Terminals::startTriggerSourceTerminal},
    {kTrigger, 1, "ScriptTrigger0", FixedEnd::kDestination, &Terminals::scriptTrigger0SourceTerminal},
    {kTrigger, 2, "ScriptTrigger1", FixedEnd::kDestination, &Terminals::scriptTrigger1SourceTerminal},
    {kTrigger, 3, "ScriptTrigger2", FixedEnd::kDestination, &Terminals::scriptTrigger2SourceTerminal},
    {kTrigger, 4, "ScriptTrigger3", FixedEnd::kDestination, &Terminals::scriptTrigger3SourceTerminal},
    {kOutput, 0, "StartTrigger", FixedEnd::kSource, &Terminals::startTriggerOutputTerminals},
    {kOutput, 1, "ScriptTrigger0", FixedEnd::kSource, &Terminals::scriptTrigger0OutputTerminals},
    {kOutput, 2, "ScriptTrigger1", FixedEnd::kSource, &Terminals::scriptTrigger1OutputTerminals},
    {kOutput, 3, "ScriptTrigger2", FixedEnd::kSource, &Terminals::scriptTrigger2OutputTerminals},
    {kOutput, 4, "ScriptTrigger3", FixedEnd::kSource, &Terminals::scriptTrigger3OutputTerminals},
    {kOutput, 5, "Marker0Event", FixedEnd::kSource, &Terminals::marker0OutputTerminals},
    {kOutput, 6, "Marker1Event", FixedEnd::kSource, &Terminals::marker1OutputTerminals},
    {kOutput, 7, "Marker2Event", FixedEnd::kSource, &Terminals::marker2OutputTerminals},
    {kOutput, 8, "Marker3Event", FixedEnd::kSource, &Terminals::marker3OutputTerminals},
    {kOutput, 9, "ReadyForStartEvent", FixedEnd::kSource, &Terminals::readyForStartEventOutputTerminals},
    {kOutput, 10, "StartedEvent", FixedEnd::kSource, &Terminals::startedEventOutputTerminals},
    {kOutput, 11, "DoneEvent", FixedEnd::kSource, &Terminals::doneEventOutputTerminals},
    {kBoardClock, 0, kLockstepClockTerminal, FixedEnd::kSource, &Terminals::lockstepOutputTerminal},
    {kBoardClock, 1, kClock10PulseTerminal, FixedEnd::kSource, &Terminals::syncPulseOutputTerminal},
    {kBoardClock, 2, kSyncPulseImportedTerminal, FixedEnd::kDestination, &Terminals::syncPulseSourceTerminal},
};

// Sets the source or the destinations of a route request.
void setEnd(rocout::RouteSettingInterface& route, FixedEnd end, std::string terminals) {
    if (end == FixedEnd::kSource)
        route.setSource(std::move(terminals));
    else
        route.setDestinations(std::move(terminals));
}

FixedEnd otherEnd(FixedEnd end) {
    return end == FixedEnd::kSource ? FixedEnd::kDestination : FixedEnd::kSource;
}

// The fixed end's terminal: board-clock ends stand alone, the others belong to the channel.
std::string fixedTerminal(const RouteRow& row, std::int32_t channel) {
    // These names are complete as they stand; a channel prefix would name a different terminal.
    if (row.group == kBoardClock)
        return row.name;
    // Channel 1 with "Marker0Event" gives "1/Marker0Event". The longest name has 18 characters, so
    // even an 11-character number and the slash fit well within the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%d/%s", channel, row.name);
    return text;
}

}  // namespace

TerminalRouteRegistry::TerminalRouteRegistry(rocout::RoCoSessionInterface& session,
                                             const std::string& deviceName, std::int32_t channel) {
    for (const RouteRow& row : kRoutes) {
        // A reference to the map's own pointer, so the fixed end is set on the stored request.
        auto& route =
            routes_[row.group].try_emplace(row.key, std::make_unique<rocout::RouteSetting>(session, deviceName))
                .first->second;
        setEnd(*route, row.fixedEnd, fixedTerminal(row, channel));
    }
}

// The constructor inserted a request for every row, so at() finds each key. An empty field is
// passed on like any other value.
void TerminalRouteRegistry::applyTerminals(const ChannelRoutingTerminals& terminals) {
    for (const RouteRow& row : kRoutes)
        setEnd(*routes_[row.group].at(row.key), otherEnd(row.fixedEnd), terminals.*row.terminals);
}

void TerminalRouteRegistry::applyRouteChanges() {
    // Releasing runs through all groups first, so a terminal that moves from one request to
    // another is given up before its new user is programmed. The groups are released in the
    // reverse of the programming order.
    for (RouteGroup group : {kBoardClockRoutes, kOutputRoutes, kTriggerRoutes})
        for (auto& [key, route] : routes_[group])
            route->releaseStaleRoutes();
    for (RouteGroup group : {kTriggerRoutes, kOutputRoutes, kBoardClockRoutes})
        for (auto& [key, route] : routes_[group])
            route->programRoutes();
}

}  // namespace qxVelmarQXFgenPlugin
