/*
 * Guards each generation transition with a table of rules and fans the allowed ones out to the
 * registered participants. A rule holds a bit mask of source states, and a transition kind without
 * a rule passes unchecked. Commit and initiate look up their rule before any participant is
 * called; configure, reset and abort skip the check. The current state sits in a single field that
 * the check reads and the transitions write last.
 */
#include "qxwgen/hwControl/StateManager.h"

#include <utility>

#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"

namespace qxwgen {
namespace {

// One bit per state, so a set of states fits one mask: configured, committed and generating give 2
// + 4 + 8 = 14.
constexpr std::uint32_t stateBit(GenerationState state) {
    return 1u << state;
}

// The transitions that not every state allows, with the states they are allowed from.
struct TransitionRule {
    std::int32_t kind;
    std::uint32_t allowedStates;
    std::int32_t code;
    // Held by reference, so the site must live as long as the static table in findRule.
    const qxerr::ErrorSite& site;
    const char* debugText;
};

// Null means the kind has no rule. A found rule stays valid after the return because the table is
// static.
const TransitionRule* findRule(std::int32_t kind) {
    static const TransitionRule rules[] = {
        {kTransitionCommit,
         stateBit(kStateConfigured) | stateBit(kStateCommitted) | stateBit(kStateGenerating),
         qxerr::catalogue::kErrorGenerationUnconfigured_qxwgen.code,
         QXERR_ENTRY_SITE(qxerr::catalogue::kErrorGenerationUnconfigured_qxwgen),
         "generation must be configured"},
        {kTransitionInitiate, stateBit(kStateCommitted) | stateBit(kStateGenerating),
         qxerr::catalogue::kErrorInitiateNotCalled_qxwgen.code,
         QXERR_ENTRY_SITE(qxerr::catalogue::kErrorInitiateNotCalled_qxwgen),
         "generation is not prepared for initiate"},
    };
    for (const TransitionRule& rule : rules)
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

// State errors carry their explanation as a debug member, not as translator data.
[[noreturn]] void throwStateError(const TransitionRule& rule) {
    qxerr::Exception error;
    qxerr::Status::setCodeWithConstant(error.status(), rule.code, rule.site);
    qxdynlib::DebugSection(error.status()).addString("qxwgen_debug", rule.debugText);
    throw error;
}

}  // namespace

StateManager::StateManager(std::vector<TransitionableInterface*> participants,
                           SettingProviderInterface* settingsProvider,
                           std::vector<SettingReceiverInterface*> settingsReceivers,
                           HWTraitProviderInterface* traitsProvider,
                           std::vector<HWTraitReceiverInterface*> traitsReceivers)
    : participants_(std::move(participants)),
      settingsProvider_(settingsProvider),
      settingsReceivers_(std::move(settingsReceivers)),
      traitsProvider_(traitsProvider),
      traitsReceivers_(std::move(traitsReceivers)) {}

// Tests the bit of the current state. From configured (bit 2), commit passes because 14 & 2 is not
// zero, while initiate throws because its mask 12 has no bit 2.
void StateManager::verifyTransition(std::int32_t kind) {
    const TransitionRule* rule = findRule(kind);
    if (rule && (rule->allowedStates & (1u << state_)) == 0)
        throwStateError(*rule);
}

void StateManager::distributeTraits(const HWTraits& traits) {
    for (HWTraitReceiverInterface* receiver : traitsReceivers_)
        receiver->receiveTraits(traits);
}

// Has no catch, so an exception from a participant ends the loop and also skips the state change
// that follows in the caller.
template <typename Transition>
void StateManager::notifyParticipants(Transition transition) {
    for (TransitionableInterface* participant : participants_)
        transition(*participant);
}

// Settings and traits are handed out anew on each call, before any participant configures itself,
// so participants that are also receivers work with current values. The receivers keep them even
// if a participant then throws and the state stays as it was.
void StateManager::configure(bool flag) {
    GenerationSettings settings;
    settingsProvider_->provideFullSettings(settings);
    for (SettingReceiverInterface* receiver : settingsReceivers_)
        receiver->receiveFullSettings(settings);
    HWTraits traits;
    traitsProvider_->getHWTraits(traits, false);
    distributeTraits(traits);
    notifyParticipants([flag](TransitionableInterface& participant) { participant.configure(flag); });
    state_ = kStateConfigured;
}

// Committing while generating moves the state back to committed.
void StateManager::commit() {
    verifyTransition(kTransitionCommit);
    notifyParticipants([](TransitionableInterface& participant) { participant.commit(); });
    state_ = kStateCommitted;
}

void StateManager::initiate() {
    verifyTransition(kTransitionInitiate);
    notifyParticipants([](TransitionableInterface& participant) { participant.initiate(); });
    state_ = kStateGenerating;
}

void StateManager::reset() {
    notifyParticipants([](TransitionableInterface& participant) { participant.reset(); });
    state_ = kStateIdle;
}

void StateManager::abort() {
    notifyParticipants([](TransitionableInterface& participant) { participant.abort(); });
    // Idle stays idle here: turning it into configured would let a later commit through without
    // any configure.
    if (state_ == kStateCommitted || state_ == kStateGenerating)
        state_ = kStateConfigured;
}

}  // namespace qxwgen
