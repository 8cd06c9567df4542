#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxslid/DeviceInformation.h"
#include "qxslid/DriverSetupParser.h"
#include "qxslid/OptionStringInformationInterface.h"

// What an open learns about its board before the session exists: the board in the system configuration,
// the model of a simulated board and the channels the session asks for. Each throws qxerr::Exception (or
// the system-configuration client's exceptions) on failure. One thread: the opening one.
namespace qxVelmarQXFgenPlugin {

// The board of a resource name in the system configuration.
qxslid::DeviceInformation lookUpDevice(const std::string& resourceName);

// The channel string of the DriverSetup tag "channels" ("" when absent), resolved.
std::vector<std::uint32_t> getSessionChannels(const miivi::OptionStringInformationInterface& info,
                                              qxslid::DriverSetupParser& driverSetup);
// The channels a channel string names on the session's board (blank: all of them, in table order).
std::vector<std::uint32_t> resolveSessionChannels(const miivi::OptionStringInformationInterface& info,
                                                  qxslid::DriverSetupParser& driverSetup,
                                                  const char* channelString);

// The model of a simulated board: the DriverSetup tag "model", else the short model name of the board the
// resource name denotes, else the default model "6634 (2CH)".
std::string getModelName(const std::string& resourceName, qxslid::DriverSetupParser& driverSetup);
// The product id of getModelName; 0 for a name no board of the family has.
std::uint32_t getProductId(const std::string& resourceName, qxslid::DriverSetupParser& driverSetup);

// Bit n for channel n; channels above 31 throw std::out_of_range.
std::uint64_t bitsetFromPositions(const std::vector<std::uint32_t>& channels);

}  // namespace qxVelmarQXFgenPlugin
