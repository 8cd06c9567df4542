#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qxslid/DriverSetupParser.h"
#include "qxslid/OptionStringInformationInterface.h"

// The driver's DriverSetup keys and the typed reads of a session's parsed DriverSetup. Every failure
// throws qxerr::Exception carrying the parser's status.
namespace qxVelmarQXFgenPlugin {

// A parser with the driver's keys defined, holding the information's DriverSetup text parsed strictly.
std::unique_ptr<qxslid::DriverSetupParser> applyDriverSetup(
    const miivi::OptionStringInformationInterface& info);

struct DriverSetupNumber {
    bool found = false;  // the key was given a value
    std::int32_t value = 0;
};

struct DriverSetupTokens {
    bool present = true;
    std::array<std::uint32_t, 4> tokens{};  // "Token0" to "Token3", 0 when absent
};

DriverSetupNumber readDriverSetupInt32(qxslid::DriverSetupParser& parser, const char* key);
DriverSetupNumber readDriverSetupAutoCloseBehavior(qxslid::DriverSetupParser& parser, const char* key);
DriverSetupTokens readDriverSetupTokens(qxslid::DriverSetupParser& parser);
// The key's value; absent when the key has none.
std::optional<std::string> readDriverSetupValue(qxslid::DriverSetupParser& parser, const char* key);

}  // namespace qxVelmarQXFgenPlugin
