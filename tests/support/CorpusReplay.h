#pragma once

// Replays a fuzz target's seed corpus as an ordinary test: every input goes through the target, and
// inputs named "valid-..." must be accepted, "broken-..." refused; each kind must occur.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace qxtest {

inline void replayCorpus(const std::filesystem::path& directory,
                         const std::function<bool(const std::string&)>& accepts) {
    std::size_t valid = 0;
    std::size_t broken = 0;
    for (const auto& file : std::filesystem::directory_iterator(directory)) {
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream stream(file.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
        if (name.rfind("valid-", 0) == 0) {
            EXPECT_TRUE(accepts(text));
            ++valid;
        } else if (name.rfind("broken-", 0) == 0) {
            EXPECT_FALSE(accepts(text));
            ++broken;
        }
    }
    EXPECT_GT(valid, 0u) << directory;
    EXPECT_GT(broken, 0u) << directory;
}

}  // namespace qxtest
