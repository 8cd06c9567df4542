// Replays the configuration file reader's seed corpus under the sanitizers, without libFuzzer: every
// input goes through the fuzz target, and inputs named "valid-..." must be accepted, "broken-..." refused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/config-plugin/fuzz/ConfigurationFileFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(ConfigurationFileCorpusTest, SeedsAreAcceptedOrRefusedAsNamed) {
    std::size_t valid = 0;
    std::size_t broken = 0;
    for (const auto& file : std::filesystem::directory_iterator(QX_FUZZ_CORPUS)) {
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream stream(file.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
        if (name.rfind("valid-", 0) == 0) {
            EXPECT_TRUE(qxtest::readConfigurationText(text));
            ++valid;
        } else if (name.rfind("broken-", 0) == 0) {
            EXPECT_FALSE(qxtest::readConfigurationText(text));
            ++broken;
        }
    }
    EXPECT_GT(valid, 0u) << QX_FUZZ_CORPUS;
    EXPECT_GT(broken, 0u) << QX_FUZZ_CORPUS;
}

}  // namespace
