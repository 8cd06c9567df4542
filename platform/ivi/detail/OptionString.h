#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ivi/IviTypes.h"

namespace iviengine {

// One item of an IVI option string, its name spelled as the engine spells it.
struct OptionItem {
    std::string name;
    std::string value;
    ViAttr attributeId;
};

// Parses "Name=Value, ..." (DriverSetup takes the rest of the text). Unknown names, missing names or
// values, and boolean values that are none of 1/0, True/False, VI_TRUE/VI_FALSE are refused.
ViStatus parseOptionString(std::string_view text, std::vector<OptionItem>& items);
// The items of `base` with those of `overrides` put in their place (a later item of a name wins).
std::vector<OptionItem> mergeOptions(const std::vector<OptionItem>& base,
                                     const std::vector<OptionItem>& overrides);
std::string formatOptions(const std::vector<OptionItem>& items);

}  // namespace iviengine
