/*
 * Offers the wrapped command control through two sets of calls. Those taking a status pass it
 * straight on, so an error stays in the caller's status and nothing is thrown here. Those without
 * one serve the state manager and run the same wrapped command through throwingCall, which turns
 * an error into an exception.
 */
#include "qxwgen/hwControl/TransitionableCommandControl.h"

#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxwgen {

void TransitionableCommandControl::readHWTraits(HWTraits& traits, tStatus& status, bool refresh) {
    wrapped_.readHWTraits(traits, status, refresh);
}

void TransitionableCommandControl::writeSettings(
    const qxVelmarQXFgenPlugin::GenerationSettingsBlock& settings, tStatus& status) {
    wrapped_.writeSettings(settings, status);
}

void TransitionableCommandControl::writeFullSettings(const FullGenerationSettingsBlock& settings,
                                                     tStatus& status) {
    wrapped_.writeFullSettings(settings, status);
}

void TransitionableCommandControl::reservedCommand5(std::uint32_t argument, tStatus& status) {
    wrapped_.reservedCommand5(argument, status);
}

// Differs from the transition overload only in its parameters: with a status the caller checks the
// outcome, without one a failure throws.
void TransitionableCommandControl::configure(tStatus& status, bool flag) {
    wrapped_.configure(status, flag);
}

void TransitionableCommandControl::reservedCommand7(tStatus& status) {
    wrapped_.reservedCommand7(status);
}

void TransitionableCommandControl::initiate(tStatus& status) {
    wrapped_.initiate(status);
}

void TransitionableCommandControl::reset(tStatus& status) {
    wrapped_.reset(status);
}

void TransitionableCommandControl::abort(tStatus& status) {
    wrapped_.abort(status);
}

void TransitionableCommandControl::queryDone(bool& done, tStatus& status) {
    wrapped_.queryDone(done, status);
}

void TransitionableCommandControl::queryUnderflow(bool& underflow, tStatus& status) {
    wrapped_.queryUnderflow(underflow, status);
}

void TransitionableCommandControl::startTransfer(const TransferRequest& request, tStatus& status) {
    wrapped_.startTransfer(request, status);
}

void TransitionableCommandControl::queryTransferDone(bool& done, tStatus& status) {
    wrapped_.queryTransferDone(done, status);
}

void TransitionableCommandControl::reservedCommand15(tStatus& status) {
    wrapped_.reservedCommand15(status);
}

void TransitionableCommandControl::resetStreamPosition(tStatus& status) {
    wrapped_.resetStreamPosition(status);
}

// The free word count comes back as the return value, so the status has to be checked before the
// number is used.
std::uint64_t TransitionableCommandControl::queryStreamFreeWords(tStatus& status) {
    return wrapped_.queryStreamFreeWords(status);
}

// The lambda may capture by reference because throwingCall runs it before returning. A throw from
// here reaches the state manager before it records the configured state.
void TransitionableCommandControl::configure(bool flag) {
    throwingCall([&](tStatus& status) { wrapped_.configure(status, flag); });
}

void TransitionableCommandControl::initiate() {
    throwingCall([&](tStatus& status) { wrapped_.initiate(status); });
}

void TransitionableCommandControl::reset() {
    throwingCall([&](tStatus& status) { wrapped_.reset(status); });
}

// A failed abort command throws, so the state manager keeps the state it had before the abort.
void TransitionableCommandControl::abort() {
    throwingCall([&](tStatus& status) { wrapped_.abort(status); });
}

}  // namespace qxwgen
