// Fuzz target of attribute-configuration import: every input is a document's text. Built with libFuzzer
// by scripts/fuzz.sh; the seed corpus is replayed as an ordinary test.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/qxFgenImportExport/fuzz/AttributeConfigurationFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qxtest::importAttributeConfiguration(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
