// Fuzz target of the routing adaptor's route requests: every input is the seeds, destinations and
// modifiers texts of one route calculation, one per line. Built with libFuzzer by scripts/fuzz.sh; the
// seed corpus is replayed as an ordinary test.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/qxarkra/fuzz/RouteRequestsFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qxtest::calculateRouteOf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
