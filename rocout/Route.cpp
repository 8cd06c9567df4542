#include "rocout/Route.h"

#include <exception>

namespace rocout {
namespace {

// The library's own numbering of the state a calculation leaves a route in: calculated 0, reserved 1,
// programmed 2.
constexpr std::uint32_t kCalculateToProgrammed = 2;

}  // namespace

Route::~Route() {
    try {
        destroy();
    } catch (const std::exception&) {
        // A route that cannot be destroyed is the library's to clean up; the owner goes on.
    }
}

qxrocoapi_Handle Route::attributes() {
    if (!attributes_) {
        auto made = std::make_unique<RouteAttributes>(session_);
        made->setCalculationTargetState(kCalculateToProgrammed);
        attributes_ = std::move(made);
    }
    return attributes_->handle();
}

void Route::create(const std::string& source, const std::string& destination) {
    identifier_ = session_.calculateRoute(source.c_str(), destination.c_str(), attributes());
    source_ = source;
    destination_ = destination;
    state_ = kProgrammed;
}

void Route::reserve() {
    session_.reserveRoute(identifier_);
    state_ = kReserved;
}

void Route::program() {
    session_.programRoute(identifier_);
    state_ = kProgrammed;
}

void Route::unprogram() {
    session_.unprogramRoute(identifier_);
    state_ = kReserved;
}

void Route::unreserve() {
    session_.unreserveRoute(identifier_);
    state_ = kCalculated;
}

void Route::destroy() {
    if (state_ != kNone)
        session_.destroyRoute(identifier_);
    identifier_ = 0;
    state_ = kNone;
}

}  // namespace rocout
