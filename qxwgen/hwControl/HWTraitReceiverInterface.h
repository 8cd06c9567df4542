#pragma once

#include "qxwgen/hwControl/HWTraits.h"

namespace qxwgen {

// A part that works with the board's geometry: it keeps a copy of the traits it receives, and later
// work uses the new values.
class HWTraitReceiverInterface {
public:
    virtual void receiveTraits(const HWTraits& traits) = 0;
    virtual ~HWTraitReceiverInterface() = default;
};

}  // namespace qxwgen
