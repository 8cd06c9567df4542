#pragma once

#include <cstdint>

namespace atat {

// Who set an attribute's desired value.
enum class Authorship : std::int32_t {
    kDefault = 0,        // never set, or reset: the desired value is the default
    kSetByUser = 1,      // set through the public interface
    kSetInternally = 2,  // set by the driver itself
};

}  // namespace atat
