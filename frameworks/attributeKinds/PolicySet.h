#pragma once

namespace qxVelmarQXFgenPlugin::detail {

template <typename PolicyType>
struct PolicySlot {
    template <typename... Wiring>
    explicit PolicySlot(Wiring&&... wiring) : policy(wiring...) {}
    PolicyType policy;
};

// One object of Policy<T> for each of the types Ts, all built from the same wiring, held by value.
template <template <typename> class Policy, typename... Ts>
class PolicySet : private PolicySlot<Policy<Ts>>... {
public:
    template <typename... Wiring>
    explicit PolicySet(Wiring&&... wiring) : PolicySlot<Policy<Ts>>(wiring...)... {}

    template <typename T>
    Policy<T>& get() {
        return static_cast<PolicySlot<Policy<T>>&>(*this).policy;
    }
};

}  // namespace qxVelmarQXFgenPlugin::detail
