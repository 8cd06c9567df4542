#include "iviPlugin/session/CallsInFlight.h"

#include <thread>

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

bool CallsInFlight::barOnceIdle(std::chrono::steady_clock::time_point deadline) {
    state_.fetch_or(kBarred);
    while (state_.load() != kBarred) {
        if (std::chrono::steady_clock::now() >= deadline) {
            state_.fetch_and(~kBarred);
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

}  // namespace qxVelmarQXFgenPlugin
