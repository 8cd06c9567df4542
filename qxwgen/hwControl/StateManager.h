#pragma once

#include <cstdint>
#include <vector>

#include "qxwgen/hwControl/HWTraitProviderInterface.h"
#include "qxwgen/hwControl/HWTraitReceiverInterface.h"
#include "qxwgen/hwControl/SettingProviderInterface.h"
#include "qxwgen/hwControl/SettingReceiverInterface.h"
#include "qxwgen/hwControl/StateManagerInterface.h"
#include "qxwgen/hwControl/TransitionableInterface.h"

namespace qxwgen {

// The generation state machine of one instance (idle, configured, committed, generating). Each
// transition is checked, handed to every participant in registration order, and recorded only after
// the last participant returned: a participant that throws leaves the state as it was and the
// participants after it uncalled. configure first hands the settings and the kept traits from their
// providers to their receivers.
//
// Every pointer is borrowed from the owner (the waveform-memory controller), which outlives the state
// manager; the lists are fixed at construction. Used from the caller's thread under the driver's
// session lock only.
class StateManager : public StateManagerInterface, public TransitionableInterface {
public:
    StateManager(std::vector<TransitionableInterface*> participants,
                 SettingProviderInterface* settingsProvider,
                 std::vector<SettingReceiverInterface*> settingsReceivers,
                 HWTraitProviderInterface* traitsProvider,
                 std::vector<HWTraitReceiverInterface*> traitsReceivers);

    void verifyTransition(std::int32_t kind) override;
    std::uint32_t getState() override { return state_; }
    void distributeTraits(const HWTraits& traits) override;

    // Allowed in every state; settles at configured.
    void configure(bool flag) override;
    // From configured, committed or generating.
    void commit() override;
    // From committed or generating; initiating again while generating sends the command again.
    void initiate() override;
    // Allowed in every state; settles at idle.
    void reset() override;
    // Allowed in every state; committed and generating return to configured.
    void abort() override;

private:
    template <typename Transition>
    void notifyParticipants(Transition transition);

    std::vector<TransitionableInterface*> participants_;
    SettingProviderInterface* settingsProvider_;
    std::vector<SettingReceiverInterface*> settingsReceivers_;
    HWTraitProviderInterface* traitsProvider_;
    std::vector<HWTraitReceiverInterface*> traitsReceivers_;
    std::uint32_t state_ = kStateIdle;
};

}  // namespace qxwgen
