#pragma once

#include "qxwgen/hwControl/HWTraits.h"

namespace qxwgen {

// The holder of a generation instance's traits; with refresh it reads them from the board first.
class HWTraitProviderInterface {
public:
    virtual void getHWTraits(HWTraits& traits, bool refresh) = 0;
    virtual ~HWTraitProviderInterface() = default;
};

}  // namespace qxwgen
