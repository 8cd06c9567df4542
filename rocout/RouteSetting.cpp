/*
 * Keeps one source terminal routed to a set of destinations. setSource and setDestinations only
 * store the request, as qualified names with folded keys; nothing is routed until
 * releaseStaleRoutes and programRoutes compare it with the route table. Both compare through
 * walkRoutes, which sorts destinations into unwanted, requested and missing. Stale routes must be
 * released first, because programRoutes ends by making the requested source the programmed one,
 * and releasing looks only at routes of the programmed source.
 */
#include "rocout/RouteSetting.h"

#include <functional>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "rocout/TerminalName.h"

namespace rocout {

// The defaults do nothing, so a caller of walkRoutes names only the outcomes it acts on.
struct RouteSetting::Walk {
    std::function<void(RouteTable::iterator)> unwanted = [](RouteTable::iterator) {};
    std::function<void(RouteTable::iterator)> requested = [](RouteTable::iterator) {};
    std::function<void(Destinations::const_iterator)> missing = [](Destinations::const_iterator) {};
};

RouteSetting::RouteSetting(RoCoSessionInterface& session, std::string deviceName)
    : session_(session), deviceName_(std::move(deviceName)) {}

std::string RouteSetting::qualify(std::string_view terminal) const {
    return qualifyTerminalName(terminal, deviceName_);
}

void RouteSetting::setSource(std::string terminal) {
    const std::string_view trimmed = trimLeft(trimRight(terminal));
    // An empty name stays empty; qualifying it would give "/<device>/", and programRoutes could no
    // longer tell that no source is wanted.
    requestedSource_ = trimmed.empty() ? std::string{} : qualify(trimmed);
    requestedSourceKey_ = foldedKey(requestedSource_);
}

void RouteSetting::setDestinations(std::string terminals) {
    Destinations destinations;
    std::string_view rest = terminals;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = trimLeft(trimRight(rest.substr(0, comma)));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (piece.empty())
            continue;
        std::string qualified = qualify(piece);
        // With device Dev1, "PFI0, /dev1/pfi0" gives one destination, "/Dev1/PFI0": both names
        // fold to the same key and the first spelling is kept.
        destinations.try_emplace(foldedKey(qualified), std::move(qualified));
    }
    requestedDestinations_ = std::move(destinations);
}

void RouteSetting::walkRoutes(const std::string& sourceKey, const Walk& walk) {
    // An empty destination sorts before any other, so this finds the first route of the source.
    auto route = routes_.lower_bound(RouteKey{sourceKey, std::string{}});
    auto wanted = requestedDestinations_.cbegin();
    const auto routesLeft = [&] { return route != routes_.end() && route->first.first == sourceKey; };
    // Merges two sorted sequences: routes to B and C with A and C requested give A missing, B
    // unwanted and C requested.
    while (routesLeft() || wanted != requestedDestinations_.cend()) {
        if (!routesLeft() ||
            (wanted != requestedDestinations_.cend() && wanted->first < route->first.second)) {
            walk.missing(wanted++);
        } else if (wanted == requestedDestinations_.cend() || route->first.second < wanted->first) {
            walk.unwanted(route++);
        } else {
            walk.requested(route++);
            ++wanted;
        }
    }
}

void RouteSetting::releaseRoute(Route& route) {
    if (!route.isProgrammed())
        return;
    try {
        // A throw skips the steps after it, so the destination is reset only once the route is
        // unprogrammed and unreserved.
        route.unprogram();
        route.unreserve();
        session_.resetTerminal(route.destination().c_str(), "default");
    } catch (const qxerr::Exception&) {
        // The route stays as the library left it; the others are still released.
    }
}

void RouteSetting::releaseAllRoutes() {
    for (auto& [key, route] : routes_)
        if (key.first == programmedSourceKey_)
            releaseRoute(*route);
}

void RouteSetting::releaseStaleRoutes() {
    if (requestedSourceKey_ != programmedSourceKey_)
        return releaseAllRoutes();
    walkRoutes(programmedSourceKey_,
               Walk{.unwanted = [&](RouteTable::iterator entry) { releaseRoute(*entry->second); }});
}

void RouteSetting::programRoutes() {
    if (requestedSource_.empty())
        return;
    std::vector<RouteKey> failed;
    walkRoutes(requestedSourceKey_, Walk{.requested = [&](RouteTable::iterator entry) {
                   if (entry->second->isProgrammed())
                       return;
                   try {
                       entry->second->reserve();
                       entry->second->program();
                   } catch (const qxerr::Exception&) {
                       failed.push_back(entry->first);
                   }
               }});
    // Erased after the walk so that the table does not change under it; the next walk then finds
    // these destinations missing and has them calculated anew.
    for (const RouteKey& key : failed)
        routes_.erase(key);

    std::vector<Destinations::const_iterator> missing;
    walkRoutes(requestedSourceKey_,
               Walk{.missing = [&](Destinations::const_iterator wanted) { missing.push_back(wanted); }});
    for (const auto wanted : missing) {
        auto route = std::make_unique<Route>(session_);
        route->create(requestedSource_, wanted->second);
        routes_.emplace(RouteKey{requestedSourceKey_, wanted->first}, std::move(route));
    }
    programmedSourceKey_ = requestedSourceKey_;
}

}  // namespace rocout
