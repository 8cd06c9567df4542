#pragma once

#include <cstdint>

#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"
#include "frameworks/atat/attributes/Setter.h"

namespace amiss {

// Raises errorDeviceIsRunning for the attribute when the session is generating and the board is not done;
// otherwise returns.
void refuseChangeWhileRunning(SmartSessionStateTransition& transition, std::int32_t errorDeviceIsRunning,
                              std::uint32_t attributeId);

// Refuses a user change or reset while the board is generating and not done (leaving the attribute exactly
// as it was), and after every user change or reset, changed or not, sends the session back to configuring,
// which aborts a board that has finished. One object serves every attribute of type T of a session.
//
// Must not be reached from inside a transition of the same machine (its mutex is not recursive).
template <typename T>
class SmartStateSetter : public atat::Setter<T> {
public:
    SmartStateSetter(std::int32_t errorDeviceIsRunning, SmartSessionStateTransition& transition)
        : errorDeviceIsRunning_(errorDeviceIsRunning), transition_(transition) {}

    void beforeUserSet(iattr::AttributeInterface<T>& attribute) override { refuse(attribute); }
    void beforeReset(iattr::AttributeInterface<T>& attribute) override { refuse(attribute); }
    void afterUserSet(iattr::AttributeInterface<T>&) override { transition_.unverify(); }
    void afterReset(iattr::AttributeInterface<T>&) override { transition_.unverify(); }
    void checkUserChange(iattr::AttributeInterface<T>& attribute, bool) override { refuse(attribute); }

private:
    void refuse(iattr::AttributeInterface<T>& attribute) {
        refuseChangeWhileRunning(transition_, errorDeviceIsRunning_, attribute.getId());
    }

    const std::int32_t errorDeviceIsRunning_;
    SmartSessionStateTransition& transition_;
};

}  // namespace amiss
