/*
 * Passes routing requests to a device driver and turns its fixed-size records into JSON text for
 * the caller. A session opens the device, finds the matching topography and registers for demotion
 * events; its terminal lookups then walk that topography to translate between names and ids.
 * calculateRoute parses the caller's texts and yields tickets, which the later calls use to
 * reserve, program, inspect and destroy routes. Driver failures leave as exceptions, in some
 * methods after an output text has been written. Sessions share just a session counter and a
 * path-size hint.
 */
#include "qxarkra/ARKRoutingAdaptor.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ThrowingStatus.h"
#include "qxarkra/ARKTerminalIterator.h"
#include "qxarkra/ArkErrorCodes.h"
#include "qxarkra/CallerText.h"
#include "qxarkra/qxroco/RoCoUtils.h"

namespace qxark {
namespace {

using namespace qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants;
using nQXAPALS100::tStatus;
using qxVelmarQXFgenPlugin::nQXAPAL000::kErrorNoBuffers;
using qxVelmarQXFgenPlugin::nQXAPAL000::tNotificationKind;

// A starting size for terminal-path buffers, shared by the sessions of the process. It grows when
// a longer path turns up and isn't lowered again.
std::atomic<std::uint32_t> sharedPathCapacity{ARKRoutingAdaptorSession::kInitialPathCapacity};

// The process id above a count of the sessions this process made.
std::uint64_t nextSessionId() {
    static std::atomic<std::uint32_t> made{0};
    // In process 3 the first session gets 0x300000001. The id is widened before the shift, as
    // shifting a 32-bit value by 32 is undefined.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(::getpid())) << 32 |
           (made.fetch_add(1, std::memory_order_relaxed) + 1);
}

void raiseLargerPathCapacity(std::uint32_t capacity) {
    std::uint32_t known = sharedPathCapacity.load(std::memory_order_relaxed);
    // A failed exchange reloads known, so the loop also ends when another thread has stored an
    // equal or larger value. Raising 16 to 40 stops at once if 64 has appeared meanwhile.
    while (known < capacity && !sharedPathCapacity.compare_exchange_weak(known, capacity))
        ;
}

// The driver calls take buffers as integer addresses. The vector must not be resized or destroyed
// until the call using the address has returned.
template <class Element>
std::uint64_t addressOf(std::vector<Element>& elements) {
    return reinterpret_cast<std::uintptr_t>(elements.data());
}

// Clamps instead of truncating, so a huge vector isn't announced to the driver with a small
// wrapped count.
template <class Element>
std::uint32_t countOf(const std::vector<Element>& elements) {
    return static_cast<std::uint32_t>(
        std::min<std::size_t>(elements.size(), std::numeric_limits<std::uint32_t>::max()));
}

// Runs request(status) with a fresh platform status and throws its error; warnings are dropped.
template <class Request>
auto issue(Request request) {
    tStatus status;
    // A returned value has to be held while the status is checked; a void request has nothing to
    // hold, hence the two branches.
    if constexpr (std::is_void_v<decltype(request(status))>) {
        request(status);
        tStatus::throwIfError(status);
    } else {
        auto value = request(status);
        tStatus::throwIfError(status);
        return value;
    }
}

}  // namespace

// The order matters: the reader is started and the device opened before the demotion registration
// that uses both, and the topography is chosen by the name the open device reports.
ARKRoutingAdaptorSession::ARKRoutingAdaptorSession(const char* devicePath, qxroco::ReallocFunction reallocate,
                                                   qxroco::DemotionFunction demotion, void* demotionContext)
    : reallocate_(reallocate), demotion_(demotion, demotionContext), sessionId_(nextSessionId()) {
    // A longer path is refused rather than cut, which could open another device.
    if (!devicePath || !reallocate || ::strnlen(devicePath, kMaxDevicePathLength + 1) > kMaxDevicePathLength)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter);
    issue([&](tStatus& status) {
        // The callback captures this, so the session has to stay at one address while the reader
        // can call it.
        reader_.emplace([this](tNotificationKind kind, std::uint64_t key, const std::uint8_t*, std::uint32_t,
                               tStatus& readStatus) { dispatchDemotion(demotion_, kind, key, readStatus); },
                        status);
        reader_->start(status);
    });
    issue([&](tStatus& status) { device_.open(devicePath, status); });
    std::array<char, kTopographyNameSize> name{};
    issue([&](tStatus& status) {
        device_.getTopographyName(reinterpret_cast<std::uintptr_t>(name.data()), kTopographyNameSize, status);
    });
    // Ends the name even if the driver filled the whole buffer, so the lookup can't read past it.
    name.back() = '\0';
    // Keeps the address, so the topography has to outlive the session.
    topography_ = &findTopography(name.data());
    issue([&](tStatus& status) {
        demotion_.registerWithDriver(*reader_, device_, kDemotionEventMask, status);
    });
}

ARKRoutingAdaptorSession::~ARKRoutingAdaptorSession() {
    // Done while the device is still open.
    demotion_.acknowledge();
    device_.close();
}

std::uint32_t ARKRoutingAdaptorSession::terminalPathCapacity() {
    return sharedPathCapacity.load(std::memory_order_relaxed);
}

void ARKRoutingAdaptorSession::getHandledConstraints(char** constraints) {
    requireOutput(constraints);
    JsonText text("[]");
    char* list = text.root();
    // Each append returns the position for the next one, so list has to be reassigned on every
    // pass.
    for (const qxroco::ConstraintInfo& row : qxroco::handledConstraints())
        list = JsonText::check(qxerr::json::addString(list, nullptr, row.name, text.grow(), text.context()));
    copyToCallerText(reallocate_, constraints, text, memoryFullSite());
}

// Writes the routes found as a JSON array and returns the driver's calculation number, or 0 when
// the request ends before the driver is asked.
std::uint32_t ARKRoutingAdaptorSession::calculateRoute(const char* seedsText, const char* destinationsText,
                                                       const char* modifiersText, char** routes) {
    requireOutput(routes);
    // Each name looked up walks the terminals from the start.
    const qxroco::TerminalResolver resolve = [this](std::string_view name) { return terminalIdOf(name); };
    std::vector<SeedRecord> seeds = qxroco::parseSeeds(seedsText, resolve);
    std::vector<std::uint32_t> destinations = qxroco::parseDestinations(destinationsText, resolve);
    ModifierSet modifiers;
    qxroco::parseModifiers(modifiersText, modifiers);
    // A required modifier that isn't supported means that no route can qualify, so the answer is
    // an empty list rather than an error.
    if (seeds.empty() || destinations.empty() || modifiers.unsupportedRequired) {
        writeEmptyRoutes(routes);
        return 0;
    }

    // Two slots per destination: three destinations give room for six results.
    std::vector<RouteResultRecord> results(
        std::min<std::size_t>(2 * destinations.size(), std::numeric_limits<std::uint32_t>::max()));
    std::uint32_t count = countOf(results);
    tStatus status;
    const std::uint32_t calculation =
        device_.calculateRoute(sessionId_, addressOf(seeds), countOf(seeds), addressOf(destinations),
                               countOf(destinations), modifiers.flags, addressOf(results), count, status);
    // issue() isn't used because the caller's text has to be written before the exception leaves.
    // A warning doesn't stop the results from being reported.
    if (status.isFatal()) {
        writeEmptyRoutes(routes);
        tStatus::throwIfError(status);
    }

    JsonText text("[]");
    char* list = text.root();
    // count went in as the capacity and comes back from the driver, so it is bounded by the buffer
    // again before indexing.
    for (std::uint32_t i = 0; i < std::min(count, countOf(results)); ++i) {
        const RouteResultRecord& result = results[i];
        using namespace qxerr::json;
        char* route = openObject(list, nullptr, text.grow(), text.context());
        route = addUInt32(route, "ticket", result.ticket, text.grow(), text.context());
        route = addString(route, "destination", terminalNameOf(result.destinationTerminalId), text.grow(),
                          text.context());
        route = addUInt32(route, "cost", result.cost, text.grow(), text.context());
        route =
            addUInt32(route, "indexOfStartingSeed", result.indexOfStartingSeed, text.grow(), text.context());
        char* constraints = openObject(route, "constraints", text.grow(), text.context());
        // Written just when true; a reader should take a missing key as false. The constraints
        // object itself is present in each route.
        if (result.inversionNeeded)
            constraints = addBool(constraints, "inversionNeeded", true, text.grow(), text.context());
        // Closes the constraints, then the route, which brings the position back to the list.
        list = JsonText::check(closeObject(closeObject(constraints)));
    }
    copyToCallerText(reallocate_, routes, text);
    return calculation;
}

// The caller's text is written on a conflict alone; after success or another error it is left as
// it was.
void ARKRoutingAdaptorSession::reserveRoute(std::uint32_t ticket, char** conflicts) {
    requireOutput(conflicts);
    // A fixed number of records: conflicts beyond it don't reach the text.
    std::vector<ReservationConflictRecord> records(kConflictCapacity);
    std::uint32_t count = countOf(records);
    tStatus status;
    device_.reserveRoute(ticket, addressOf(records), count, status);
    if (status.code == kReservationConflict) {
        JsonText text("[]");
        char* list = text.root();
        for (std::uint32_t i = 0; i < std::min(count, countOf(records)); ++i) {
            using namespace qxerr::json;
            char* conflict = openObject(list, nullptr, text.grow(), text.context());
            conflict = addUInt64(conflict, "sessionId", records[i].sessionId, text.grow(), text.context());
            conflict = addUInt32(conflict, "ticket", records[i].ticket, text.grow(), text.context());
            list = JsonText::check(closeObject(conflict));
        }
        copyToCallerText(reallocate_, conflicts, text);
    }
    // Comes after the text is written, so the caller has the conflict list even when this throws.
    tStatus::throwIfError(status);
}

// Like the unprogram, unreserve and destroy calls below, hands the ticket to the driver unchecked
// and throws if the status is an error.
void ARKRoutingAdaptorSession::programRoute(std::uint32_t ticket) {
    issue([&](tStatus& status) { device_.programRoute(ticket, status); });
}

void ARKRoutingAdaptorSession::unprogramRoute(std::uint32_t ticket) {
    issue([&](tStatus& status) { device_.unprogramRoute(ticket, status); });
}

void ARKRoutingAdaptorSession::unreserveRoute(std::uint32_t ticket) {
    issue([&](tStatus& status) { device_.unreserveRoute(ticket, status); });
}

// Does nothing: no driver call is made and no state changes.
void ARKRoutingAdaptorSession::beginExceptionalRouteDestruction(std::uint32_t) {}

void ARKRoutingAdaptorSession::destroyRoute(std::uint32_t ticket) {
    issue([&](tStatus& status) { device_.destroyRoute(ticket, status); });
}

// Tries with the shared capacity first and retries once if the driver says the buffer is too
// small.
void ARKRoutingAdaptorSession::getRouteTerminalPath(std::uint32_t ticket, char** path) {
    requireOutput(path);
    std::vector<std::uint32_t> elements(terminalPathCapacity());
    std::uint32_t length = countOf(elements);
    tStatus status;
    device_.getRouteTerminalPath(ticket, addressOf(elements), length, status);
    if (status.code == kErrorNoBuffers) {
        // The driver has put the needed length into length. With a buffer of 16 and a reported 40,
        // the retry uses 40 elements, if the cap allows it, and later calls start from there.
        // Taking the larger size below keeps the buffer from shrinking.
        const std::uint32_t needed = std::min(length, kMaxPathCapacity);
        elements.assign(std::max(needed, countOf(elements)), 0);
        raiseLargerPathCapacity(countOf(elements));
        length = countOf(elements);
        // Starts clean, so the first call's error isn't taken for the result of the second.
        status = tStatus{};
        device_.getRouteTerminalPath(ticket, addressOf(elements), length, status);
    }
    // A path still too long for the capped buffer ends here as an exception.
    tStatus::throwIfError(status);

    JsonText text("[]");
    char* list = text.root();
    // An id that matches no terminal appears as an empty string, which keeps the positions in the
    // path intact.
    for (std::uint32_t i = 0; i < std::min(length, countOf(elements)); ++i)
        list = JsonText::check(
            qxerr::json::addString(list, nullptr, terminalNameOf(elements[i]), text.grow(), text.context()));
    copyToCallerText(reallocate_, path, text);
}

// Each call makes a new iterator, which the caller owns.
std::unique_ptr<qxroco::TerminalIteratorInterface> ARKRoutingAdaptorSession::getAllTerminals() {
    return std::make_unique<ARKTerminalIterator>(*topography_, device_);
}

std::uint32_t ARKRoutingAdaptorSession::calculateResetTerminal(
    const qxroco::TerminalIteratorInterface& terminal, const char* resetType) {
    // An unrecognised reset type gives no flag and is refused before the terminal is read.
    const std::optional<std::uint32_t> floating = floatingFlagOf(resetType);
    if (!floating)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxpalerr_badSelector);
    qxerr::Status lookup;
    const std::uint32_t terminalId = terminal.getU32Attribute("id", lookup);
    // Checked before the driver call, so a failed lookup can't send a meaningless id.
    if (lookup.isError())
        qxerr::throwStatus(lookup);
    return issue([&](tStatus& status) {
        return device_.calculateResetTerminal(sessionId_, terminalId, *floating, status);
    });
}

// Returns the id of the first terminal whose name matches ignoring case, or 0 if none does.
// Attribute errors are thrown through the status.
std::uint32_t ARKRoutingAdaptorSession::terminalIdOf(std::string_view rawName) {
    ARKTerminalIterator terminal(*topography_, device_);
    qxerr::ThrowingStatus status;
    for (; !terminal.isEnd(); terminal.next(status)) {
        if (qxsstutf8::compareIgnoringCase(terminal.getStringAttribute("name", status), rawName) == 0)
            return terminal.getU32Attribute("id", status);
    }
    return 0;
}

// The reverse lookup, also a linear walk; an unknown id gives an empty string rather than an
// error.
const char* ARKRoutingAdaptorSession::terminalNameOf(std::uint32_t id) {
    ARKTerminalIterator terminal(*topography_, device_);
    qxerr::ThrowingStatus status;
    for (; !terminal.isEnd(); terminal.next(status)) {
        if (terminal.getU32Attribute("id", status) == id)
            return terminal.getStringAttribute("name", status);
    }
    return "";
}

void ARKRoutingAdaptorSession::writeEmptyRoutes(char** routes) {
    // The length 3 counts the two brackets and the terminating NUL.
    copyToCallerText(reallocate_, routes, "[]", 3);
}

}  // namespace qxark
