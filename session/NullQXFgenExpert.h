#pragma once

#include "experts/QXFgenExpertInterface.h"

namespace qxVelmarQXFgenPlugin {

// Stands in for the device expert while the driver session is being built: a state step taken before the
// expert exists is a fault of this code, raised as 0xBFFA9178 without further elaboration.
class NullQXFgenExpert : public virtual QXFgenExpertInterface {
public:
    void verify() override;
    void commitSettings() override;
    void validateBeforeInitiate() override;
};

}  // namespace qxVelmarQXFgenPlugin
