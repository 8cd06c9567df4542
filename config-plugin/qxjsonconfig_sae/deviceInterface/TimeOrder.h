#pragma once

#include <tuple>

#include "foundation/qxtime/AbsoluteTime.h"

namespace qxjsonconfig_sae {

// The order of calibration timestamps: by whole seconds (signed), then by fraction (unsigned).
inline bool isEarlier(const AbsoluteTime& a, const AbsoluteTime& b) {
    return std::tie(a.high, a.low) < std::tie(b.high, b.low);
}

}  // namespace qxjsonconfig_sae
