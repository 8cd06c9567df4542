#pragma once

#include <string_view>

namespace qxtest {

// Reads a configuration file's text as an opening does (parse, version check, merge with no board
// present) and checks what it built; true when the text was accepted.
bool readConfigurationText(std::string_view text);

}  // namespace qxtest
