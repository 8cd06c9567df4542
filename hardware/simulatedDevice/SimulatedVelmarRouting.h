#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hardware/simulatedDevice/SimulatedRequestLog.h"

namespace qxVelmarQXFgenPlugin {

// A route as the simulated kernel driver keeps it.
struct SimulatedRoute {
    std::uint64_t sessionId = 0;
    std::uint32_t destination = 0;
    bool reserved = false;
    bool programmed = false;
    std::vector<std::uint32_t> path;
};

// A demotion registration: the notification's key, the reader's port and the event mask.
struct SimulatedNotificationRegistration {
    const void* file = nullptr;
    std::uint64_t notification = 0;
    std::uint32_t portId = 0;
    std::uint32_t eventMask = 0;
};

// A terminal reset request: method 0x0A, or 0x0B (which names the session).
struct SimulatedTerminalReset {
    std::uint8_t method = 0;
    std::uint64_t sessionId = 0;
    std::uint32_t terminalId = 0;
    std::uint32_t floating = 0;
};

// The routing interface of the simulated board's kernel driver (command type 0x80): it names the board's
// topography, calculates routes (one per destination, from the cheapest seed, each with a new ticket),
// keeps reservations per session id (a reservation conflicts with another session's reservation of a
// route to the same destination: -89137 with the holders), programs and releases routes, answers route
// paths (-52019 with the length needed when the buffer is too small), logs terminal resets, keeps the
// demotion registrations of its open files and sends demotion messages to their readers as the kernel
// does. Terminal id 0 (no terminal) in a calculation is refused with -52005, as is an unknown ticket.
//
// Any thread may call; one mutex guards the state and is never held while a message is delivered.
class SimulatedVelmarRouting {
public:
    static bool isRoutingCommand(std::uint32_t command);

    // One request of the routing group from the open file `file`: 0 or the errno that fails it.
    int request(const void* file, std::uint32_t command, std::span<const std::byte> input,
                std::span<std::byte> output);
    // Registration (0x4010FF00) and withdrawal (0xFF01) of demotion notifications; ENOTTY otherwise.
    int requestWithArgument(const void* file, std::uint32_t request, std::uintptr_t argument);
    // The file closed: its registrations end.
    void releaseFile(const void* file);

    void setTopographyName(const std::string& name);
    // Routes calculated from now on have paths of `length` elements (at least 2): the seed's terminal,
    // elements of id 0, the destination.
    void setPathLength(std::uint32_t length);
    // The next reply with a count names `count`, whatever the buffer holds.
    void overstateNextCount(std::uint32_t count);
    // The next `times` requests of routing method `method` answer the kernel status `code`, or fail with
    // `error`, and change nothing; a negative `times` keeps the fault.
    void failWithKernelStatus(std::uint8_t method, std::int32_t code, int times = 1);
    void failWithErrno(std::uint8_t method, int error, int times = 1);

    // Sends a notification message of `kind` (1: demotion, 2: the other kind) to every registered
    // reader; answers how many received it.
    std::size_t sendNotification(std::uint16_t kind);

    std::vector<std::uint8_t> callMethods() const;
    std::vector<SimulatedBoardCall> calls() const;
    std::map<std::uint32_t, SimulatedRoute> routes() const;
    std::vector<SimulatedNotificationRegistration> registrations() const;
    std::vector<SimulatedTerminalReset> resets() const;

private:
    struct Reply;

    std::int32_t handle(std::uint8_t method, std::span<const std::byte> input, Reply& reply);
    std::uint32_t replyCount(std::uint32_t count);

    mutable std::mutex mutex_;
    std::string topographyName_ = "velmarTriggerRouting";
    std::uint32_t pathLength_ = 2;
    std::optional<std::uint32_t> overstatedCount_;
    std::uint32_t nextTicket_ = 1;
    std::map<std::uint32_t, SimulatedRoute> routes_;
    std::vector<SimulatedNotificationRegistration> registrations_;
    std::vector<SimulatedTerminalReset> resets_;
    SimulatedRequestLog log_;
};

}  // namespace qxVelmarQXFgenPlugin
