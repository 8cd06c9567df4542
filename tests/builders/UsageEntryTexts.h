#pragma once

#include <cstdint>
#include <string>

// The texts of single usage entries, for comparing a refusal's entries.
namespace qxVelmarQXFgenPlugin::test {

inline std::string floatEntry(const char* usage, const char* shown) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":")" + shown +
           R"(","value_type":"float"})";
}

// A 64-bit value is written as a string.
inline std::string uint64Entry(const char* usage, std::uint64_t value) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":")" + std::to_string(value) +
           R"(","value_type":"uint64_t"})";
}

}  // namespace qxVelmarQXFgenPlugin::test
