// Replays the configuration file reader's seed corpus under the sanitizers, without libFuzzer.

#include <string>

#include <gtest/gtest.h>

#include "tests/config-plugin/fuzz/ConfigurationFileFuzzTarget.h"
#include "tests/support/CorpusReplay.h"

namespace {

TEST(ConfigurationFileCorpusTest, SeedsAreAcceptedOrRefusedAsNamed) {
    qxtest::replayCorpus(QX_FUZZ_CORPUS,
                         [](const std::string& text) { return qxtest::readConfigurationText(text); });
}

}  // namespace
