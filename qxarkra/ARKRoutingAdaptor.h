#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "qxarkra/DemotionNotification.h"
#include "qxarkra/TopographyInfoRegistration.h"
#include "qxarkra/ark/tInterfaceProxy_routing.h"
#include "qxarkra/qxroco/RoutingAdaptorSessionInterface.h"
#include "qxarkra/tThreadedIONotificationReader.h"

namespace qxark {

// The board's routing adaptor: one session of the routing service on one board. It turns the service's
// JSON requests into requests of the kernel driver's routing interface on the board's device file, names
// terminals by the board's topography, writes its answers into blocks of the service's reallocation
// function, and forwards the driver's demotion events to the service's demotion function on a
// notification thread of its own.
//
// Threads: after construction nothing in the session changes, so any number of threads may call it at
// once (the kernel driver orders the requests). The demotion function runs on the notification thread;
// destruction joins that thread, so it is never called after the destructor has returned. Iterators
// from getAllTerminals must be destroyed before the session.
class ARKRoutingAdaptorSession final : public qxroco::RoutingAdaptorSessionInterface {
public:
    static constexpr std::size_t kMaxDevicePathLength = 256;
    static constexpr std::uint32_t kTopographyNameSize = 128;
    static constexpr std::uint32_t kConflictCapacity = 8;
    static constexpr std::uint32_t kInitialPathCapacity = 32;
    // A driver that asks for more path elements than this is refused after the second request.
    static constexpr std::uint32_t kMaxPathCapacity = 4096;

    // Opens the board's device file, asks the driver for the board's topography, starts the notification
    // thread and registers for demotion events. A failure throws and leaves nothing behind.
    ARKRoutingAdaptorSession(const char* devicePath, qxroco::ReallocFunction reallocate,
                             qxroco::DemotionFunction demotion, void* demotionContext);
    ~ARKRoutingAdaptorSession() override;
    ARKRoutingAdaptorSession(const ARKRoutingAdaptorSession&) = delete;
    ARKRoutingAdaptorSession& operator=(const ARKRoutingAdaptorSession&) = delete;

    void getHandledConstraints(char** constraints) override;
    std::uint32_t calculateRoute(const char* seeds, const char* destinations, const char* modifiers,
                                 char** routes) override;
    void reserveRoute(std::uint32_t ticket, char** conflicts) override;
    void programRoute(std::uint32_t ticket) override;
    void unprogramRoute(std::uint32_t ticket) override;
    void unreserveRoute(std::uint32_t ticket) override;
    void beginExceptionalRouteDestruction(std::uint32_t ticket) override;
    void destroyRoute(std::uint32_t ticket) override;
    void getRouteTerminalPath(std::uint32_t ticket, char** path) override;
    std::unique_ptr<qxroco::TerminalIteratorInterface> getAllTerminals() override;
    std::uint32_t calculateResetTerminal(const qxroco::TerminalIteratorInterface& terminal,
                                         const char* resetType) override;

    // How the kernel driver knows this session: unique among the sessions of all processes, and no
    // address of the process.
    std::uint64_t sessionId() const { return sessionId_; }
    const TopographyInfo& topography() const { return *topography_; }

    // The first capacity of a path request, shared by all sessions; it only grows.
    static std::uint32_t terminalPathCapacity();

private:
    // The id of the first terminal in table order whose name equals `rawName` ignoring case; 0 for none.
    std::uint32_t terminalIdOf(std::string_view rawName);
    // The name of the first terminal in table order with `id`; "" for none.
    const char* terminalNameOf(std::uint32_t id);
    void writeEmptyRoutes(char** routes);

    qxVelmarQXFgenPlugin::tInterfaceProxy_routing device_;
    const qxroco::ReallocFunction reallocate_;
    const TopographyInfo* topography_ = nullptr;
    DemotionNotification demotion_;
    std::optional<qxVelmarQXFgenPlugin::nQXAPAL000::tThreadedIONotificationReader> reader_;
    const std::uint64_t sessionId_;
};

}  // namespace qxark
