#pragma once

#include <cstdint>

#include "qxwgen/hwControl/HWTraits.h"

namespace qxwgen {

// Generation states of one instance.
enum GenerationState : std::uint32_t {
    kStateIdle = 0,
    kStateConfigured = 1,
    kStateCommitted = 2,
    kStateGenerating = 3,
};

// Kinds of transition that verifyTransition checks; any other kind is always allowed.
enum TransitionKind : std::int32_t {
    kTransitionCommit = 1,
    kTransitionInitiate = 2,
};

class StateManagerInterface {
public:
    // Throws the state error when the transition of that kind is not allowed in the current state.
    virtual void verifyTransition(std::int32_t kind) = 0;
    virtual std::uint32_t getState() = 0;
    virtual ~StateManagerInterface() = default;
    // receiveTraits on every traits receiver, in registration order.
    virtual void distributeTraits(const HWTraits& traits) = 0;
    virtual void configure(bool flag) = 0;
    virtual void commit() = 0;
    virtual void initiate() = 0;
    virtual void reset() = 0;
    virtual void abort() = 0;
};

}  // namespace qxwgen
