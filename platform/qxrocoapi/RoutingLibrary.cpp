/*
 * Keeps an in-memory model of sessions, routes, route attributes and terminal containers, and
 * reports an error when a call does not fit it. Each handle is the address of a small heap object
 * that the library owns, and it is looked up among the live ones before anything is read through
 * it. A route belongs to one session and is in state 1, 2 or 3. Test controls set the terminal
 * names, arm faults and read back the log and counts. One mutex guards all this state; findRoute
 * and containerOf do not lock it and rely on their caller to hold it.
 */
#include "platform/qxrocoapi/RoutingLibrary.h"

#include "platform/common/LibraryStatus.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qxrocoapi::detail {
namespace {

// "/<device>/<name>": answers the name, or null when the text has not that shape.
const char* terminalPart(const char* uri) {
    // "/Dev1/PFI0" gives "PFI0" and "/Dev1/ao/Start" gives "ao/Start", as only the first slash
    // after the device splits. "//PFI0" and "/Dev1/" give null because one part is empty. The
    // result points into `uri`.
    if (!uri || uri[0] != '/' || uri[1] == '/' || uri[1] == '\0')
        return nullptr;
    const char* slash = std::strchr(uri + 1, '/');
    return slash && slash[1] != '\0' ? slash + 1 : nullptr;
}

}  // namespace

void report(qxrocoapi_Status* status, std::int32_t code, const char* reason) {
    qxplatform::report(status, code, "qxrocoapi_debug", reason);
}

RoutingLibrary& RoutingLibrary::instance() {
    // Never deleted, so a call made while the process exits still finds a live object.
    static RoutingLibrary& library = *new RoutingLibrary;
    return library;
}

bool RoutingLibrary::enter(testing::Call call, qxrocoapi_Status* status) {
    std::lock_guard lock(mutex_);
    // Copied first because `call` may be moved into the log, after which its name cannot be relied
    // on.
    const std::string function = call.function;
    if (logging_)
        log_.push_back(std::move(call));
    const auto fault = faults_.find(function);
    if (!status || fault == faults_.end())
        return true;
    report(status, fault->second.code, "injected fault");
    // With 2 remaining, this call leaves 1 and the next erases the fault. A negative count is not
    // changed, so that fault stays armed until failCall replaces or removes it or the library is
    // reset.
    if (fault->second.remaining > 0 && --fault->second.remaining == 0)
        faults_.erase(fault);
    return false;
}

qxrocoapi_Session RoutingLibrary::createSession() {
    std::lock_guard lock(mutex_);
    auto token = std::make_unique<char>();
    qxrocoapi_Session session = token.get();
    sessions_.emplace(session, std::move(token));
    return session;
}

void RoutingLibrary::destroySession(qxrocoapi_Session session) {
    std::lock_guard lock(mutex_);
    // A later session may be allocated at the same address, and routes left behind would then seem
    // to belong to it.
    std::erase_if(routes_, [&](const auto& entry) { return entry.second.session == session; });
    sessions_.erase(session);
}

bool RoutingLibrary::checkSession(qxrocoapi_Session session, qxrocoapi_Status* status) {
    std::lock_guard lock(mutex_);
    if (sessions_.contains(session))
        return true;
    report(status, qxrocoapi_ErrorInvalidSession, "unknown session");
    return false;
}

bool RoutingLibrary::isValidTerminal(const char* terminal) {
    std::lock_guard lock(mutex_);
    const char* name = terminalPart(terminal);
    // The device part is not compared, so "/Any/pfi0" is valid once "PFI0" is a set name. With no
    // names set, no terminal is valid.
    return name && std::any_of(terminalNames_.begin(), terminalNames_.end(), [&](const std::string& known) {
               return ::strcasecmp(known.c_str(), name) == 0;
           });
}

qxrocoapi_RouteId RoutingLibrary::calculateRoute(qxrocoapi_Session session, const char* source,
                                                 const char* destination, qxrocoapi_Handle attributes,
                                                 qxrocoapi_Status* status) {
    // This check and isValidTerminal lock the mutex themselves, so the lock is taken only after
    // both; holding it across them would deadlock on a non-recursive mutex.
    if (!checkSession(session, status))
        return 0;
    if (!isValidTerminal(source) || !isValidTerminal(destination)) {
        report(status, qxrocoapi_ErrorInvalidTerminal, "invalid terminal");
        return 0;
    }
    std::lock_guard lock(mutex_);
    const auto targetState = attributes_.find(attributes);
    // Null or unknown attributes are no error and give state 1. Otherwise target 0 gives 1, 1
    // gives 2, and anything higher gives 3: 5 is cut to 2, then raised by one.
    const int state =
        targetState == attributes_.end() ? 1 : static_cast<int>(std::min(*targetState->second, 2u)) + 1;
    const qxrocoapi_RouteId route = nextRoute_++;
    routes_[route] = RouteModel{session, state, source, destination};
    return route;
}

// Another session's route is reported as unknown, like a number never given out. The pointer is
// for use only while the caller still holds the mutex.
RouteModel* RoutingLibrary::findRoute(qxrocoapi_Session session, qxrocoapi_RouteId route,
                                      qxrocoapi_Status* status) {
    const auto found = routes_.find(route);
    if (found != routes_.end() && found->second.session == session)
        return &found->second;
    report(status, qxrocoapi_ErrorInvalidRoute, "unknown route");
    return nullptr;
}

void RoutingLibrary::stepRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, int from, int to,
                               qxrocoapi_Status* status) {
    std::lock_guard lock(mutex_);
    RouteModel* model = findRoute(session, route, status);
    if (!model)
        return;
    if (model->state != from)
        return report(status, qxrocoapi_ErrorRouteState, "route not in the state the operation needs");
    model->state = to;
}

void RoutingLibrary::destroyRoute(qxrocoapi_Session session, qxrocoapi_RouteId route,
                                  qxrocoapi_Status* status) {
    std::lock_guard lock(mutex_);
    if (findRoute(session, route, status))
        routes_.erase(route);
}

qxrocoapi_Handle RoutingLibrary::newContainer(const char* device) {
    std::lock_guard lock(mutex_);
    auto container = std::make_unique<TerminalContainer>();
    // The names are copied, so a later setTerminalNames does not alter an open container.
    for (const std::string& name : terminalNames_)
        container->terminals.push_back("/" + std::string(device ? device : "") + "/" + name);
    qxrocoapi_Handle handle = container.get();
    containers_.emplace(handle, std::move(container));
    return handle;
}

// Compares addresses without reading through `iterator`. Callers must test the result for null
// before they read the position.
TerminalContainer* RoutingLibrary::containerOf(qxrocoapi_Handle iterator) {
    for (auto& [handle, container] : containers_)
        for (const auto& position : container->iterators)
            if (position.get() == iterator)
                return container.get();
    return nullptr;
}

qxrocoapi_Handle RoutingLibrary::beginContainer(qxrocoapi_Handle container) {
    std::lock_guard lock(mutex_);
    const auto found = containers_.find(container);
    if (found == containers_.end())
        return nullptr;
    // Each position has its own allocation, so its address, which is the handle, stays the same
    // when the vector grows.
    found->second->iterators.push_back(std::make_unique<std::size_t>(0));
    return found->second->iterators.back().get();
}

const std::string* RoutingLibrary::terminalAt(qxrocoapi_Handle iterator, qxrocoapi_Status* status) {
    std::lock_guard lock(mutex_);
    TerminalContainer* container = containerOf(iterator);
    const std::size_t position = container ? *static_cast<std::size_t*>(iterator) : 0;
    // The pointer is used after the lock is released and stays valid until the container is
    // destroyed or the library is reset.
    if (container && position < container->terminals.size())
        return &container->terminals[position];
    report(status, qxrocoapi_ErrorInvalidHandle, "unknown iterator or iterator at the end");
    return nullptr;
}

void RoutingLibrary::advance(qxrocoapi_Handle iterator) {
    std::lock_guard lock(mutex_);
    TerminalContainer* container = containerOf(iterator);
    auto* position = static_cast<std::size_t*>(iterator);
    if (container && *position < container->terminals.size())
        ++*position;
}

bool RoutingLibrary::isEnd(qxrocoapi_Handle iterator) {
    std::lock_guard lock(mutex_);
    TerminalContainer* container = containerOf(iterator);
    // An unknown iterator counts as finished, so a loop over it stops.
    return !container || *static_cast<std::size_t*>(iterator) >= container->terminals.size();
}

void RoutingLibrary::destroyContainer(qxrocoapi_Handle container) {
    std::lock_guard lock(mutex_);
    containers_.erase(container);
}

qxrocoapi_Handle RoutingLibrary::newAttributes() {
    std::lock_guard lock(mutex_);
    auto targetState = std::make_unique<std::uint32_t>(0);
    qxrocoapi_Handle handle = targetState.get();
    attributes_.emplace(handle, std::move(targetState));
    return handle;
}

void RoutingLibrary::setTargetState(qxrocoapi_Handle attributes, std::uint32_t state,
                                    qxrocoapi_Status* status) {
    std::lock_guard lock(mutex_);
    const auto found = attributes_.find(attributes);
    if (found == attributes_.end())
        return report(status, qxrocoapi_ErrorInvalidHandle, "unknown route attributes");
    *found->second = state;
}

void RoutingLibrary::destroyAttributes(qxrocoapi_Handle attributes) {
    std::lock_guard lock(mutex_);
    attributes_.erase(attributes);
}

void RoutingLibrary::reset() {
    std::lock_guard lock(mutex_);
    sessions_.clear();
    routes_.clear();
    // Numbering restarts at 1, which gives repeatable route numbers after a reset and keeps 0 free
    // to mean no route.
    nextRoute_ = 1;
    attributes_.clear();
    containers_.clear();
    terminalNames_.clear();
    faults_.clear();
    logging_ = false;
    log_.clear();
}

void RoutingLibrary::setTerminalNames(const std::vector<std::string>& names) {
    std::lock_guard lock(mutex_);
    terminalNames_ = names;
}

void RoutingLibrary::failCall(const std::string& function, std::int32_t code, int times) {
    std::lock_guard lock(mutex_);
    // Zero disarms the fault; if stored, `enter` would treat it as one that never runs out.
    if (times == 0)
        faults_.erase(function);
    else
        faults_[function] = Fault{code, times};
}

void RoutingLibrary::enableCallLog(bool enabled) {
    std::lock_guard lock(mutex_);
    logging_ = enabled;
}

std::vector<testing::Call> RoutingLibrary::callLog() {
    std::lock_guard lock(mutex_);
    return log_;
}

void RoutingLibrary::clearCallLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

int RoutingLibrary::routeState(qxrocoapi_RouteId route) {
    std::lock_guard lock(mutex_);
    const auto found = routes_.find(route);
    // 0 cannot be confused with a known route, whose state is 1 to 3.
    return found == routes_.end() ? 0 : found->second.state;
}

std::size_t RoutingLibrary::openSessionCount() {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

std::size_t RoutingLibrary::openHandleCount() {
    std::lock_guard lock(mutex_);
    // Iterators are not counted, as they are freed with their container.
    return attributes_.size() + containers_.size();
}

}  // namespace qxrocoapi::detail
