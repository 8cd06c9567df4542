// Replays the attribute-configuration import's seed corpus under the sanitizers, without libFuzzer.

#include <string>

#include <gtest/gtest.h>

#include "tests/qxFgenImportExport/fuzz/AttributeConfigurationFuzzTarget.h"
#include "tests/support/CorpusReplay.h"

namespace {

TEST(AttributeConfigurationCorpusTest, SeedsAreAcceptedOrRefusedAsNamed) {
    qxtest::replayCorpus(QX_FUZZ_CORPUS,
                         [](const std::string& text) { return qxtest::importAttributeConfiguration(text); });
}

}  // namespace
