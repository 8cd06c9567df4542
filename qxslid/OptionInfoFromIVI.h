#pragma once

#include "miivi/iviwrapper/IviWrapperInterface.h"
#include "qxslid/OptionStringInformationInterface.h"

namespace qxVelmarQXFgenPlugin {

// The information of a session the IVI class driver has already created: taken from that session.
// Always reports a logical name. Engine failures throw.
class OptionInfoFromIVI : public miivi::OptionStringInformationInterface {
public:
    OptionInfoFromIVI(const char* resourceName, const char* optionString,
                      miivi::IviWrapperInterface& wrapper);

    const std::string& resourceName() const override { return resourceName_; }
    const std::string& optionString() const override { return optionString_; }
    bool isLogicalName() const override { return true; }
    bool simulate() const override { return simulate_; }
    std::string driverSetup() const override { return driverSetup_; }

private:
    std::string resourceName_;
    std::string optionString_;
    bool simulate_ = false;
    char driverSetup_[256] = {};
};

}  // namespace qxVelmarQXFgenPlugin
