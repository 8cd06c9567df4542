#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/qxerr/Status.h"

// What the system's routing service and a device's routing adaptor share: the callbacks that the service
// hands over when it opens a session, and the session and terminal-iterator interfaces behind the
// adaptor's exported functions.
namespace qxroco {

// The contract of C realloc: receives the block an output pointer holds (null for none) and a size in
// bytes, answers a block of at least that size, or null. Blocks it answers belong to the service.
using ReallocFunction = void* (*)(void* block, std::size_t size);
// Called as function(context, 101, status) when the kernel driver reports a demotion; status points to a
// fresh status. The result, and what the function leaves in the status, are ignored.
using DemotionFunction = std::int32_t (*)(void* context, std::uint32_t event, qxerr::Status* status);

// Walks the terminals of a device, in the order of its terminal table. Reports through the caller's
// status and never throws. Attribute texts stay valid as long as the adaptor's library is loaded.
class TerminalIteratorInterface {
public:
    virtual ~TerminalIteratorInterface() = default;

    virtual void next(qxerr::Status& status) = 0;
    virtual bool isEnd() const = 0;
    // Null, false or 0 for an unknown attribute name (or one of another kind), with -50003 in the status.
    virtual const char* getStringAttribute(const char* name, qxerr::Status& status) const = 0;
    virtual bool getBoolAttribute(const char* name, qxerr::Status& status) const = 0;
    virtual std::uint32_t getU32Attribute(const char* name, qxerr::Status& status) const = 0;
    // resetType is "default" or "floating".
    virtual void resetTerminal(const char* resetType, qxerr::Status& status) = 0;
};

// One routing-adaptor session on one device. Operations throw qxerr::Exception; output texts are written
// into blocks of the session's reallocation function, stored in the caller's `char*`.
class RoutingAdaptorSessionInterface {
public:
    virtual ~RoutingAdaptorSessionInterface() = default;

    virtual void getHandledConstraints(char** constraints) = 0;
    virtual std::uint32_t calculateRoute(const char* seeds, const char* destinations, const char* modifiers,
                                         char** routes) = 0;
    virtual void reserveRoute(std::uint32_t ticket, char** conflicts) = 0;
    virtual void programRoute(std::uint32_t ticket) = 0;
    virtual void unprogramRoute(std::uint32_t ticket) = 0;
    virtual void unreserveRoute(std::uint32_t ticket) = 0;
    virtual void beginExceptionalRouteDestruction(std::uint32_t ticket) = 0;
    virtual void destroyRoute(std::uint32_t ticket) = 0;
    virtual void getRouteTerminalPath(std::uint32_t ticket, char** path) = 0;
    // At the first terminal; must be destroyed before the session.
    virtual std::unique_ptr<TerminalIteratorInterface> getAllTerminals() = 0;
    virtual std::uint32_t calculateResetTerminal(const TerminalIteratorInterface& terminal,
                                                 const char* resetType) = 0;
};

}  // namespace qxroco
