/*
 * Gives the numbered requests of the routing command group the names that the routing interface
 * promises. Each method hands its arguments, in the same order, to one base method and returns
 * what that method returns, so sending the request, merging the status and writing the in-out
 * counts all happen in the base. Nothing is checked, clamped or cached here. The numbers jump from
 * 08 to 0A, so a new method cannot be matched to its request by counting.
 */
#include "qxarkra/ark/tInterfaceProxy_routing.h"

namespace qxVelmarQXFgenPlugin {

// The class qualifier is needed: this override hides the base method of the same name, so an
// unqualified call would call itself without end.
void tInterfaceProxy_routing::routingMethod00(std::uint32_t& value, tStatus& status) {
    tRoutingCommandGroup::routingMethod00(value, status);
}

std::uint32_t tInterfaceProxy_routing::calculateRoute(std::uint64_t sessionId, std::uint64_t seeds,
                                                      std::uint32_t seedCount, std::uint64_t destinations,
                                                      std::uint32_t destinationCount,
                                                      std::uint32_t modifierFlags, std::uint64_t results,
                                                      std::uint32_t& resultCapacityAndCount,
                                                      tStatus& status) {
    return routingMethod01(sessionId, seeds, seedCount, destinations, destinationCount, modifierFlags,
                           results, resultCapacityAndCount, status);
}

void tInterfaceProxy_routing::destroyRoute(std::uint32_t ticket, tStatus& status) {
    routingMethod02(ticket, status);
}

void tInterfaceProxy_routing::reserveRoute(std::uint32_t ticket, std::uint64_t conflicts,
                                           std::uint32_t& conflictCapacityAndCount, tStatus& status) {
    routingMethod03(ticket, conflicts, conflictCapacityAndCount, status);
}

void tInterfaceProxy_routing::programRoute(std::uint32_t ticket, tStatus& status) {
    routingMethod04(ticket, status);
}

void tInterfaceProxy_routing::unreserveRoute(std::uint32_t ticket, tStatus& status) {
    routingMethod05(ticket, status);
}

void tInterfaceProxy_routing::unprogramRoute(std::uint32_t ticket, tStatus& status) {
    routingMethod06(ticket, status);
}

void tInterfaceProxy_routing::getRouteTerminalPath(std::uint32_t ticket, std::uint64_t path,
                                                   std::uint32_t& pathCapacityAndLength, tStatus& status) {
    routingMethod07(ticket, path, pathCapacityAndLength, status);
}

// `size` goes by value, unlike the counts of the other buffer methods, so no length comes back
// through it.
void tInterfaceProxy_routing::getTopographyName(std::uint64_t text, std::uint32_t size, tStatus& status) {
    routingMethod08(text, size, status);
}

void tInterfaceProxy_routing::resetTerminal(std::uint32_t terminalId, std::uint32_t floating,
                                            tStatus& status) {
    routingMethod0A(terminalId, floating, status);
}

// Takes a session id and answers a value like calculateRoute, while resetTerminal needs neither.
std::uint32_t tInterfaceProxy_routing::calculateResetTerminal(std::uint64_t sessionId,
                                                              std::uint32_t terminalId,
                                                              std::uint32_t floating, tStatus& status) {
    return routingMethod0B(sessionId, terminalId, floating, status);
}

}  // namespace qxVelmarQXFgenPlugin
