#pragma once

#include <cstdint>

namespace amiss {

// How far a session's configuration has travelled towards the board; ordered numerically.
enum SessionState : std::int32_t {
    kConfiguring = 1,  // attribute changes are pending
    kVerified = 2,     // the tree has been resolved and validated since the last change
    kCommitted = 4,    // the board holds the resolved settings
    kGenerating = 8,   // the board was started
};

}  // namespace amiss
