// Sequences of exported calls on a simulated session of one and of two channels, against a model of what a
// user can observe: a refused call changes nothing, a taken one reads back as the model says, a Check
// answers as the Set and the commit, an import that is taken restores what its export holds, and no call
// answers the driver's own fault. QX_PROPERTY_PARAMS fixes the seed and the number of sequences unless
// RC_PARAMS gives them (scripts/property.sh).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <rapidcheck/gtest.h>

#include "tests/api/property/SessionCommands.h"

namespace sessionProperty {
namespace {

void checkSequences(const std::string& model) {
    ::setenv("RC_PARAMS", QX_PROPERTY_PARAMS, 0);
    rc::detail::checkGTest([model] {
        PropertySession session(model);
        rc::state::check(Plan{}, session, &sessionCommands);
    });
}

TEST(SessionProperty, SequencesOnOneChannel) {
    checkSequences("6634 (1CH)");
}

TEST(SessionProperty, SequencesOnTwoChannels) {
    checkSequences("6634 (2CH)");
}

}  // namespace
}  // namespace sessionProperty
