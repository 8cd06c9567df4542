// Replays every file of a fuzz target's seed corpus (QX_FUZZ_CORPUS) through its entry point, so that
// CI runs the inputs under the sanitizers without libFuzzer. The fuzz target swallows what fails to
// load, so the well-formed seeds are also loaded as what they are.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "calbs/portable_binary_iarchive.h"
#include "qxVelmarCalData/CalibrationBlobs.h"
#include "qxVelmarCalData/VelmarCalData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using qxvelmarcaldata::VelmarCalData;

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The seed writer's name prefixes and what each seed is.
const struct SeedKind {
    const char* prefix;
    void (*load)(std::span<const char> bytes, VelmarCalData& store);
} kSeedKinds[] = {
    {"self-", qxvelmarcaldata::deserializeSelfCalDataFromBlob},
    {"external-", qxvelmarcaldata::deserializeExternalCalDataFromBlob},
    {"store-",
     [](std::span<const char> bytes, VelmarCalData& store) {
         calbs::portable_binary_iarchive archive(bytes);
         archive >> store;
     }},
};

TEST(CorpusReplayTest, EverySeedInputRunsThroughTheFuzzTarget) {
    std::size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QX_FUZZ_CORPUS)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        const std::string input = contentsOf(entry.path());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
                  0);
        ++replayed;
    }
    EXPECT_GT(replayed, 0u) << "empty corpus " << QX_FUZZ_CORPUS;
}

TEST(CorpusReplayTest, WellFormedSeedsLoadAsWhatTheyAre) {
    for (const SeedKind& kind : kSeedKinds) {
        std::size_t loaded = 0;
        for (const auto& entry : std::filesystem::directory_iterator(QX_FUZZ_CORPUS)) {
            if (!entry.path().filename().string().starts_with(kind.prefix))
                continue;
            SCOPED_TRACE(entry.path().string());
            const std::string input = contentsOf(entry.path());
            VelmarCalData store;
            EXPECT_NO_THROW(kind.load(input, store));
            ++loaded;
        }
        EXPECT_GT(loaded, 0u) << "no seed named " << kind.prefix << "*";
    }
}

}  // namespace
