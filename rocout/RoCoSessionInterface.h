/*
 * Separates the code that works with routes from the loaded library: Route and RouteAttributes
 * hold a reference to this interface, and RoCoSession implements it. A route is known by the
 * number calculateRoute returns, which the other route calls take until destroyRoute.
 * Implementations keep the sessions to themselves, so no call here takes one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qxrocoapi/qxrocoapi.h"

namespace rocout {

// The routing library's operations as calls that raise qxerr::Exception instead of answering a status.
// Handles passed in must be ones this session's library made.
class RoCoSessionInterface {
public:
    virtual ~RoCoSessionInterface() = default;

    // `attributes` influences the state the route is left in: Route passes a target state of 2 and
    // then counts the route as programmed without calling reserveRoute or programRoute.
    virtual std::uint32_t calculateRoute(const char* source, const char* destination,
                                         qxrocoapi_Handle attributes) = 0;
    virtual void reserveRoute(std::uint32_t route) = 0;
    virtual void programRoute(std::uint32_t route) = 0;
    // Goes back one step only: Route counts the route as reserved afterwards, and as calculated
    // after unreserveRoute.
    virtual void unprogramRoute(std::uint32_t route) = 0;
    virtual void unreserveRoute(std::uint32_t route) = 0;
    virtual void destroyRoute(std::uint32_t route) = 0;
    virtual void resetTerminal(const char* terminal, const char* mode) = 0;
    virtual std::int32_t calculateResetTerminal(qxrocoapi_Word a, qxrocoapi_Word b) = 0;
    virtual void destroyImmediateRoute(qxrocoapi_Word a, qxrocoapi_Word b) = 0;
    virtual void initiateDeviceReset(const char* device) = 0;
    // Belongs after initiateDeviceReset, whose session it continues in RoCoSession.
    virtual void completeDeviceReset(const char* device) = 0;
    virtual qxrocoapi_Handle getTerminalNamesAndAttributesForDevice(
        const char* device, const std::vector<std::string>& names) = 0;
    virtual qxrocoapi_Handle TerminalContainer_begin(qxrocoapi_Handle container) = 0;
    virtual void TerminalIterator_next(qxrocoapi_Handle iterator) = 0;
    virtual qxrocoapi_Word TerminalIterator_isEnd(qxrocoapi_Handle iterator, qxrocoapi_Word a) = 0;
    virtual void TerminalContainer_destroy(qxrocoapi_Handle container) = 0;
    virtual const char* TerminalIterator_getStringAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word a,
                                                            qxrocoapi_Word b) = 0;
    virtual std::int32_t TerminalIterator_getBoolAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word a,
                                                           qxrocoapi_Word b) = 0;
    // The caller owns the handle and must return it through RouteAttributes_destroy, as the
    // destructor of RouteAttributes does.
    virtual qxrocoapi_Handle RouteAttributes_new() = 0;
    virtual void RouteAttributes_destroy(qxrocoapi_Handle attributes) = 0;
    virtual void RouteAttributes_setCalculationTargetState(qxrocoapi_Handle attributes,
                                                           std::uint32_t state) = 0;
    virtual bool validateTerminalURI(const char* terminal) = 0;
    virtual bool areTerminalURIsEqual(const char* a, const char* b) = 0;
};

}  // namespace rocout
