#pragma once

#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"
#include "frameworks/atat/attributes/Getter.h"

namespace amiss {

// Before a value in force is read, brings a configuring session to verified, so that what is read has
// been resolved. One object serves every attribute of type T of a session.
//
// Must not be reached from inside a transition of the same machine (its mutex is not recursive).
template <typename T>
class SmartStateGetter : public atat::Getter<T> {
public:
    explicit SmartStateGetter(SmartSessionStateTransition& transition) : transition_(transition) {}

    void beforeGet(iattr::AttributeInterface<T>&) override {}
    void beforeReadCoerced(iattr::AttributeInterface<T>&) override {
        if (transition_.getState() == kConfiguring)
            transition_.verify();
    }

private:
    SmartSessionStateTransition& transition_;
};

}  // namespace amiss
