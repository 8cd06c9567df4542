#include <cstdint>

// An engine under the real engine's file name that lacks every function but one.
extern "C" __attribute__((visibility("default"))) std::int32_t CreateEntryPointContext(std::int32_t) {
    return 0;
}
