#pragma once

#include "miivi/iviwrapper/IviWrapperFactory.h"
#include "qxslid/OptionStringInformationInterface.h"

namespace miivi {

// The information of a session the driver opens itself: the engine resolves the resource name and
// interprets the option string in a temporary session, disposed before the constructor returns. Engine
// failures throw.
class OptionStringInformation : public OptionStringInformationInterface {
public:
    OptionStringInformation(const char* resourceName, const char* optionString,
                            const IviWrapperFactoryInterface& factory, const char* specificPrefix);

    const std::string& resourceName() const override { return resourceName_; }
    const std::string& optionString() const override { return optionString_; }
    bool isLogicalName() const override { return isLogicalName_; }
    bool simulate() const override { return simulate_; }
    std::string driverSetup() const override { return driverSetup_; }

private:
    std::string resourceName_;
    std::string optionString_;
    bool isLogicalName_ = false;
    bool simulate_ = false;
    std::string driverSetup_;
};

}  // namespace miivi
