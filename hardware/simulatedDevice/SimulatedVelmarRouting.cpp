/*
 * Answers the routing group's requests from tables in memory. Method 0x01 creates a route with a
 * ticket for each destination, and later requests name that ticket: a route must be reserved by
 * 0x03 before 0x04 can program it, while 0x05, 0x06 and 0x02 undo these steps. Requests pass a
 * size check, the log and armed faults before their handler runs. A second entry point keeps
 * notification registrations per file, which sendNotification then serves. One mutex guards the
 * tables, the log and the settings that tests change.
 */
#include "hardware/simulatedDevice/SimulatedVelmarRouting.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "foundation/qxapal/KernelNotificationSimulation.h"
#include "foundation/qxapal/NotificationMessage.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/driverProxy/KernelCommands.h"
#include "hardware/driverProxy/RoutingRecords.h"
#include "hardware/driverProxy/RoutingRequestLayouts.h"

namespace qxVelmarQXFgenPlugin {
// Named, not anonymous: the library compiles as unity files beside the board's method table.
namespace simulatedRouting {

using namespace kernelBlocks;

constexpr std::int32_t kDone = 0;
constexpr auto kInvalidParameter = static_cast<std::int32_t>(nQXAPAL000::kErrorInvalidParameter);
constexpr auto kNoBuffers = static_cast<std::int32_t>(nQXAPAL000::kErrorNoBuffers);
constexpr std::int32_t kReservationConflict = -89137;
constexpr std::uint8_t kLastRoutingMethod = 0x0B;

// The block sizes of each routing method, and where its kernel status lies; method 9 does not exist.
struct RoutingMethodShape {
    // The zero defaults mark a method that does not exist; request tests outputSize for this.
    std::uint32_t inputSize = 0;
    std::uint32_t outputSize = 0;
    std::uint32_t kernelStatusOffset = 0;
};

template <class Input, class Output>
constexpr RoutingMethodShape shape() {
    // Taken from the record types, so sizes and status offset follow a layout change; each Output
    // type must have a kstatus member.
    return {sizeof(Input), sizeof(Output), offsetof(Output, kstatus)};
}

// The position is the method number, so the empty entry must stay in place to keep the shapes
// after it on their own numbers.
constexpr std::array<RoutingMethodShape, kLastRoutingMethod + 1> kShapes = {
    shape<StatusIn, U32Out>(),
    shape<RoutingMethod01In, RoutingMethod01Out>(),
    shape<ValueIn, KernelStatusOut>(),
    shape<RoutingValueAddressCountIn, U32Out>(),
    shape<ValueIn, KernelStatusOut>(),
    shape<ValueIn, KernelStatusOut>(),
    shape<ValueIn, KernelStatusOut>(),
    shape<RoutingValueAddressCountIn, U32Out>(),
    shape<RoutingAddressValueIn, KernelStatusOut>(),
    RoutingMethodShape{},
    shape<TwoValuesIn, KernelStatusOut>(),
    shape<RoutingAddressTwoValuesIn, U32Out>(),
};

// Reads a full Block without checking the length, so the type must be the input type that kShapes
// lists for the method. Copying bytes avoids any demand on the alignment of the input.
template <class Block>
Block blockOf(std::span<const std::byte> bytes) {
    Block block;
    std::memcpy(&block, bytes.data(), sizeof block);
    return block;
}

template <class Record>
std::vector<Record> readUser(std::uint64_t address, std::uint32_t count) {
    std::vector<Record> records(count);
    // The address is used directly as a pointer in this process. A count of 0 skips the copy, so
    // the address does not matter then.
    if (count != 0)
        std::memcpy(records.data(), reinterpret_cast<const void*>(address), count * sizeof(Record));
    return records;
}

template <class Record>
void writeUser(std::uint64_t address, const std::vector<Record>& records, std::uint32_t capacity) {
    // Records beyond the caller's capacity are dropped: 3 records with a capacity of 2 copy the
    // first 2.
    const std::size_t count = std::min<std::size_t>(records.size(), capacity);
    if (count != 0)
        std::memcpy(reinterpret_cast<void*>(address), records.data(), count * sizeof(Record));
}

}  // namespace simulatedRouting

// Where a handler puts the values of its output block (after the request's sizes were checked).
struct SimulatedVelmarRouting::Reply {
    // A view of the caller's buffer, valid just while the request runs.
    std::span<std::byte> output;

    void put(std::size_t offset, std::uint32_t value) {
        std::memcpy(output.data() + offset, &value, sizeof value);
    }
};

bool SimulatedVelmarRouting::isRoutingCommand(std::uint32_t command) {
    using namespace simulatedRouting;
    const std::uint32_t number = command & 0xFF;
    // The low byte is bounded first, then the whole command is compared, so a command of another
    // group with the same low byte is refused.
    return number <= kLastRoutingMethod &&
           command == kernelCommands::routing(static_cast<std::uint8_t>(number));
}

int SimulatedVelmarRouting::request(const void*, std::uint32_t command, std::span<const std::byte> input,
                                    std::span<std::byte> output) {
    using namespace simulatedRouting;
    const auto method = static_cast<std::uint8_t>(command & 0xFF);
    // The command test comes first and keeps the index inside kShapes; the size test then catches
    // the number that has no method.
    if (!isRoutingCommand(command) || kShapes[method].outputSize == 0)
        return ENOTTY;
    const RoutingMethodShape& shape = kShapes[method];
    if (input.size() != shape.inputSize || output.size() != shape.outputSize)
        return EINVAL;
    std::lock_guard lock(mutex_);
    if (const std::optional<int> armed =
            log_.answerArmedFault(method, command, input, output, shape.kernelStatusOffset))
        return *armed;
    Reply reply{output};
    // The handler's status goes into the block after its values are put, and the request itself
    // still returns 0. A refused ticket thus reaches the caller as a kernel status, not as an
    // errno.
    putKernelStatus(output, shape.kernelStatusOffset, handle(method, input, reply));
    return 0;
}

// Runs with the mutex held by request, so it must not call the public methods that lock it. The
// blocks already have the sizes of the method's shape.
std::int32_t SimulatedVelmarRouting::handle(std::uint8_t method, std::span<const std::byte> input,
                                            Reply& reply) {
    using namespace simulatedRouting;
    switch (method) {
        case 0x00:
            reply.put(0, 0);
            return kDone;
        case 0x01: {
            const auto in = blockOf<RoutingMethod01In>(input);
            const auto seeds = readUser<qxark::SeedRecord>(in.b, in.c);
            const auto destinations = readUser<std::uint32_t>(in.d, in.e);
            // Terminal 0 counts as unknown, both among seeds and among destinations. The test
            // precedes any change, so a refused request uses no ticket and stores no route.
            const bool unknownTerminal =
                std::any_of(seeds.begin(), seeds.end(),
                            [](const auto& seed) { return seed.terminalId == 0; }) ||
                std::find(destinations.begin(), destinations.end(), 0u) != destinations.end();
            if (seeds.empty() || unknownTerminal)
                return kInvalidParameter;
            // With equal costs the first seed wins. Seeds of cost 5 and 3 give starting seed index
            // 1 and a result cost of 4 for every destination.
            const auto cheapest = std::min_element(
                seeds.begin(), seeds.end(), [](const auto& a, const auto& b) { return a.cost < b.cost; });
            std::vector<qxark::RouteResultRecord> results;
            for (const std::uint32_t destination : destinations) {
                SimulatedRoute route{
                    .sessionId = in.a, .destination = destination, .path = {cheapest->terminalId}};
                // Fills the middle of the path with zeros. A path length of 4 gives the seed, 0, 0
                // and then the destination; lengths 0 and 1 are raised to 2, so both ends are
                // present.
                route.path.resize(std::max<std::uint32_t>(pathLength_, 2) - 1, 0);
                route.path.push_back(destination);
                const std::uint32_t ticket = nextTicket_++;
                routes_[ticket] = route;
                results.push_back(
                    {.ticket = ticket,
                     .destinationTerminalId = destination,
                     .cost = cheapest->cost + 1,
                     .indexOfStartingSeed = static_cast<std::uint32_t>(cheapest - seeds.begin()),
                     .inversionNeeded = cheapest->inversionNeeded});
            }
            // A short result buffer cuts the records, not the routes: all destinations already
            // have a stored route and ticket.
            writeUser(in.g, results, in.h);
            // This count is the full one, while the next is capped by the room given. Three
            // destinations with room for two answer 3 and 2, unless a test has set another value
            // for the second.
            reply.put(offsetof(RoutingMethod01Out, result), static_cast<std::uint32_t>(results.size()));
            reply.put(offsetof(RoutingMethod01Out, h),
                      replyCount(std::min(static_cast<std::uint32_t>(results.size()), in.h)));
            return kDone;
        }
        case 0x03: {
            const auto in = blockOf<RoutingValueAddressCountIn>(input);
            const auto route = routes_.find(in.a);
            if (route == routes_.end())
                return kInvalidParameter;
            std::vector<qxark::ReservationConflictRecord> conflicts;
            // A conflict is a reserved route of another session to the same destination. Routes of
            // the same session do not conflict, which also leaves out the route being reserved.
            for (const auto& [ticket, other] : routes_) {
                if (other.reserved && other.sessionId != route->second.sessionId &&
                    other.destination == route->second.destination)
                    conflicts.push_back({.sessionId = other.sessionId, .ticket = ticket});
            }
            writeUser(in.b, conflicts, in.c);
            // The count is capped by the caller's room, but the status below depends on the full
            // list, so room for 0 records still reports the conflict.
            reply.put(0, replyCount(std::min(static_cast<std::uint32_t>(conflicts.size()), in.c)));
            if (!conflicts.empty())
                return kReservationConflict;
            // Reached just without conflicts, so a refused attempt leaves the route's flag as it
            // was.
            route->second.reserved = true;
            return kDone;
        }
        case 0x07: {
            const auto in = blockOf<RoutingValueAddressCountIn>(input);
            const auto route = routes_.find(in.a);
            if (route == routes_.end())
                return kInvalidParameter;
            const auto length = static_cast<std::uint32_t>(route->second.path.size());
            // Answers the length needed and copies nothing, so the caller can ask again with
            // enough room. This path bypasses replyCount, so a count set by a test stays pending.
            if (length > in.c) {
                reply.put(0, length);
                return kNoBuffers;
            }
            writeUser(in.b, route->second.path, in.c);
            reply.put(0, replyCount(length));
            return kDone;
        }
        case 0x08: {
            const auto in = blockOf<RoutingAddressValueIn>(input);
            // The terminating zero needs room as well: a name of 4 characters requires 5 bytes.
            if (topographyName_.size() + 1 > in.b)
                return kNoBuffers;
            std::memcpy(reinterpret_cast<void*>(in.a), topographyName_.c_str(), topographyName_.size() + 1);
            return kDone;
        }
        case 0x0A: {
            const auto in = blockOf<TwoValuesIn>(input);
            // Resets are appended in order and change no route; this method records no session,
            // unlike 0x0B.
            resets_.push_back({.method = method, .terminalId = in.value, .floating = in.value2});
            return kDone;
        }
        case 0x0B: {
            const auto in = blockOf<RoutingAddressTwoValuesIn>(input);
            // The value answered below combines both inputs, so terminal 7 with a third value of 1
            // gives 1007.
            resets_.push_back({.method = method, .sessionId = in.a, .terminalId = in.b, .floating = in.c});
            // What the driver means by the value is its own; the simulation makes it tell its inputs.
            reply.put(0, in.b + 1000 * in.c);
            return kDone;
        }
        // These four methods share the one-value input block, which is why a single read serves
        // them all. The number without a method cannot arrive here, since request refuses it.
        default: {
            // 2 destroy, 4 program, 5 unreserve, 6 unprogram: one ticket.
            const auto ticket = blockOf<ValueIn>(input).value;
            const auto route = routes_.find(ticket);
            // Programming needs an earlier reservation; the other three need just a known ticket,
            // so repeating an unreserve or unprogram succeeds.
            if (route == routes_.end() || (method == 0x04 && !route->second.reserved))
                return kInvalidParameter;
            // Unreserving clears the programmed flag too, so a route does not stay programmed
            // without its reservation. Destroying asks for neither step to be undone first.
            if (method == 0x02)
                routes_.erase(route);
            else if (method == 0x04)
                route->second.programmed = true;
            else if (method == 0x05)
                route->second.reserved = route->second.programmed = false;
            else
                route->second.programmed = false;
            return kDone;
        }
    }
}

std::uint32_t SimulatedVelmarRouting::replyCount(std::uint32_t count) {
    // The replacement serves one answer and is then cleared. If 9 is set and the real count is 2,
    // this answer names 9 and the following one its real count, although the records written are
    // unaffected.
    const std::uint32_t named = overstatedCount_.value_or(count);
    overstatedCount_.reset();
    return named;
}

int SimulatedVelmarRouting::requestWithArgument(const void* file, std::uint32_t request,
                                                std::uintptr_t argument) {
    // Requests on this path are neither logged nor subject to armed faults.
    std::lock_guard lock(mutex_);
    if (request == nQXAPAL000::kRegisterNotificationRequest) {
        if (argument == 0)
            return EFAULT;
        nQXAPAL000::tNotificationRegistration registration;
        std::memcpy(&registration, reinterpret_cast<const void*>(argument), sizeof registration);
        // Appended without a search for duplicates, so registering twice gives two entries and two
        // deliveries per notification.
        registrations_.push_back({file, registration.context, registration.portId, registration.cookie});
        return 0;
    }
    if (request == nQXAPAL000::kAcknowledgeNotificationRequest) {
        // Here the argument is compared as a plain value, not read as an address. All matching
        // entries of this file go, and finding none still succeeds.
        std::erase_if(registrations_, [&](const SimulatedNotificationRegistration& registration) {
            return registration.file == file && registration.eventMask == argument;
        });
        return 0;
    }
    return ENOTTY;
}

void SimulatedVelmarRouting::releaseFile(const void* file) {
    std::lock_guard lock(mutex_);
    // Just the registrations belong to the file; routes and their reservations carry a session and
    // outlast the close.
    std::erase_if(registrations_, [&](const SimulatedNotificationRegistration& registration) {
        return registration.file == file;
    });
}

void SimulatedVelmarRouting::setTopographyName(const std::string& name) {
    std::lock_guard lock(mutex_);
    topographyName_ = name;
}

void SimulatedVelmarRouting::setPathLength(std::uint32_t length) {
    std::lock_guard lock(mutex_);
    // Applies to routes found from now on; stored routes keep the path they have.
    pathLength_ = length;
}

void SimulatedVelmarRouting::overstateNextCount(std::uint32_t count) {
    std::lock_guard lock(mutex_);
    overstatedCount_ = count;
}

void SimulatedVelmarRouting::failWithKernelStatus(std::uint8_t method, std::int32_t code, int times) {
    std::lock_guard lock(mutex_);
    log_.failWithKernelStatus(method, code, times);
}

void SimulatedVelmarRouting::failWithErrno(std::uint8_t method, int error, int times) {
    std::lock_guard lock(mutex_);
    log_.failWithErrno(method, error, times);
}

std::size_t SimulatedVelmarRouting::sendNotification(std::uint16_t kind) {
    // Works on a copy taken under the lock and delivers with the mutex free, so a receiver may
    // call back into this object. An entry removed after the copy can still get this message.
    const std::vector<SimulatedNotificationRegistration> registered = registrations();
    std::size_t delivered = 0;
    for (const SimulatedNotificationRegistration& registration : registered) {
        nQXAPAL000::tNotificationMessage message{};
        message.length = sizeof message;
        message.type = 0x20;
        message.kind = kind;
        message.context = registration.notification;
        // Deliveries that fail are left out of the count, so the result can be lower than the
        // number of registrations.
        if (nQXAPAL000::KernelNotificationSimulation::deliver(registration.portId, message))
            ++delivered;
    }
    return delivered;
}

std::vector<std::uint8_t> SimulatedVelmarRouting::callMethods() const {
    std::lock_guard lock(mutex_);
    return log_.callMethods();
}

std::vector<SimulatedBoardCall> SimulatedVelmarRouting::calls() const {
    std::lock_guard lock(mutex_);
    return log_.calls();
}

std::map<std::uint32_t, SimulatedRoute> SimulatedVelmarRouting::routes() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can examine it without the lock while requests go on changing
    // the table.
    return routes_;
}

std::vector<SimulatedNotificationRegistration> SimulatedVelmarRouting::registrations() const {
    std::lock_guard lock(mutex_);
    return registrations_;
}

std::vector<SimulatedTerminalReset> SimulatedVelmarRouting::resets() const {
    std::lock_guard lock(mutex_);
    return resets_;
}

}  // namespace qxVelmarQXFgenPlugin
