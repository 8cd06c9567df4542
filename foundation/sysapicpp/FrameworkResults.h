#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sysapicpp {

// Results of framework operations that answer more than one value.

struct FlagAndText {
    bool flag = false;
    std::string text;
};

struct NumberAndText {
    std::int32_t number = 0;
    std::string text;
};

struct TwoTexts {
    std::string first;
    std::string second;
};

struct RenameResult {
    bool otherRenamed = false;
    std::string otherOldName;
    std::string otherNewName;
};

template <class Accessor>
struct CreateItemResult {
    std::string name;
    std::optional<Accessor> item;  // none when only checked
};

}  // namespace sysapicpp
