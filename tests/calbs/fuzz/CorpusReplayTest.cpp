// Replays every file of a fuzz target's seed corpus (QX_FUZZ_CORPUS) through its entry point, so that
// CI runs the inputs under the sanitizers without libFuzzer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(CorpusReplayTest, EverySeedInputRunsThroughTheFuzzTarget) {
    std::size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QX_FUZZ_CORPUS)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
                  0);
        ++replayed;
    }
    EXPECT_GT(replayed, 0u) << "empty corpus " << QX_FUZZ_CORPUS;
}

}  // namespace
