#pragma once

#include <string>

namespace miivi {

// What an option string says about a new session, after logical-name resolution.
class OptionStringInformationInterface {
public:
    virtual ~OptionStringInformationInterface() = default;
    virtual const std::string& resourceName() const = 0;
    virtual const std::string& optionString() const = 0;
    virtual bool isLogicalName() const = 0;
    virtual bool simulate() const = 0;
    virtual std::string driverSetup() const = 0;
};

}  // namespace miivi
