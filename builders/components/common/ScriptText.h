#pragma once

#include <cstdint>
#include <string>

#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/enums/TriggerMode.h"

// The pieces of the default generation scripts that both producers write. Numbers are plain ASCII decimal
// digits whatever the process locale: the text is compiled, and a grouping separator would break it.
namespace qxVelmarQXFgenPlugin::scriptText {

std::string decimal(std::uint32_t value);
// "repeat <count>\n<body>\nend repeat"
std::string countedLoop(std::uint32_t count, const std::string& body);
// "repeat forever\n<body>\nend repeat"
std::string endlessLoop(const std::string& body);
// "\nclear <trigger>\nwait until <trigger>"
std::string clearAndWait(const std::string& trigger);
// "script <name>\n<body>\nend script", with no final line feed.
std::string script(const std::string& name, const std::string& body);
bool isKnown(TriggerMode mode);
// A mode no script is written for is refused as the attribute's value: 0xBFFA0010 naming the attribute,
// the value and the modes the scripts take.
void checkTriggerMode(const AttributeIdentity& attribute, TriggerMode mode);

}  // namespace qxVelmarQXFgenPlugin::scriptText
