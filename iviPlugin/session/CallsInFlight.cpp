/*
 * Keeps the bar and the call count in one atomic word, so that a single addition both counts a
 * call and shows whether it was barred.
 */
#include "iviPlugin/session/CallsInFlight.h"

namespace qxVelmarQXFgenPlugin {

bool CallsInFlight::enter() {
    if ((state_.fetch_add(1) & kBarred) == 0)
        return true;
    leave();
    return false;
}

void CallsInFlight::leave() {
    state_.fetch_sub(1);
}

void CallsInFlight::bar() {
    state_.fetch_or(kBarred);
}

void CallsInFlight::lift() {
    state_.fetch_and(~kBarred);
}

bool CallsInFlight::barredAndIdle() const {
    // With two calls still counted the word is 0x80000002, so the comparison fails until both
    // leave.
    return state_.load() == kBarred;
}

}  // namespace qxVelmarQXFgenPlugin
