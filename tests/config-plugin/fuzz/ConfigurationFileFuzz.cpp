// Fuzz target of the configuration file reader: every input is a file's text, parsed, version-checked and
// merged as an opening does. Built with libFuzzer by scripts/fuzz.sh; the seed corpus is replayed as an
// ordinary test.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/config-plugin/fuzz/ConfigurationFileFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qxtest::readConfigurationText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
