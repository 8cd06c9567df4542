#include "iviPlugin/session/CallsInFlight.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

}  // namespace

bool CallsInFlight::enter() {
    if ((state_.fetch_add(1) & kBarred) == 0)
        return true;
    leave();
    return false;
}

void CallsInFlight::leave() {
    state_.fetch_sub(1);
}

void CallsInFlight::applicationLocked() {
    if (applicationLevels_.load() == 0)
        applicationHolder_.store(std::this_thread::get_id());
    applicationLevels_.fetch_add(1);
}

void CallsInFlight::applicationUnlocked() {
    if (applicationLevels_.load() != 0 && applicationHolder_.load() == std::this_thread::get_id())
        applicationLevels_.fetch_sub(1);
}

// The closer itself may hold the application's levels: its close then takes the lock again.
bool CallsInFlight::idleForCaller() const {
    return state_.load() == kBarred &&
           (applicationLevels_.load() == 0 || applicationHolder_.load() == std::this_thread::get_id());
}

bool CallsInFlight::barOnceIdle(std::chrono::steady_clock::time_point deadline) {
    state_.fetch_or(kBarred);
    while (!idleForCaller()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            state_.fetch_and(~kBarred);
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

}  // namespace qxVelmarQXFgenPlugin
