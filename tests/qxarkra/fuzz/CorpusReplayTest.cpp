// Replays the route requests' seed corpus under the sanitizers, without libFuzzer: every input goes
// through the fuzz target, and inputs named "valid-..." must be accepted, "broken-..." refused.

#include <string>

#include <gtest/gtest.h>

#include "tests/qxarkra/fuzz/RouteRequestsFuzzTarget.h"
#include "tests/support/CorpusReplay.h"

namespace {

TEST(RouteRequestsCorpusTest, SeedsAreAcceptedOrRefusedAsNamed) {
    qxtest::replayCorpus(QX_FUZZ_CORPUS,
                         [](const std::string& text) { return qxtest::calculateRouteOf(text); });
}

}  // namespace
