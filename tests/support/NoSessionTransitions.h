#pragma once

#include "frameworks/amiss/sessionState/SessionStateTransitionInterface.h"

namespace qxVelmarQXFgenPlugin::test {

// A state machine's transition target that does nothing, for sessions whose board is never driven.
struct NoSessionTransitions : amiss::SessionStateTransitionInterface {
    void verify() override {}
    void unverify() override {}
    void commit() override {}
    void uncommit() override {}
    void initiate() override {}
    void abort() override {}
};

}  // namespace qxVelmarQXFgenPlugin::test
