#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "attributes/table/AttributeEnumerationCheck.h"
#include "attributes/table/TextValueCheck.h"

// What an attribute can hold at all, whatever its range: a finite number, VI_FALSE or VI_TRUE, one of an
// enumerated attribute's values, and a text in UTF-8. The one check serves every write (the Set, the
// configuration calls) and every check of a public attribute, so that no NaN, infinity, other boolean,
// unlisted value or broken text reaches a setting, and a write and a check refuse such a value alike, with
// the same text.
namespace qxVelmarQXFgenPlugin {

// Refuses a NaN or an infinity with 0xBFFA0010, naming the attribute, the channel ("" for none) and the
// value.
void checkFiniteValue(std::uint32_t id, std::string_view channelName, double value);

// Refuses a boolean other than 0 and 1 with 0xBFFA0010, naming the attribute, the channel and the value.
void checkBooleanValue(std::uint32_t id, std::string_view channelName, std::uint16_t value);

// The check of a value of any attribute type: a real (double) and a boolean (std::uint16_t) are checked as
// above, an integer (std::int32_t) against its attribute's enumeration (checkEnumeratedValue), a text
// (const char*) by checkTextValue; every other type holds whatever its range takes.
template <class Value>
void checkSettableValue(std::uint32_t id, const char* channelName, const Value& value) {
    if constexpr (std::is_same_v<Value, double>)
        checkFiniteValue(id, channelName ? channelName : "", value);
    else if constexpr (std::is_same_v<Value, std::uint16_t>)
        checkBooleanValue(id, channelName ? channelName : "", value);
    else if constexpr (std::is_same_v<Value, std::int32_t>)
        checkEnumeratedValue(id, channelName ? channelName : "", value);
    else if constexpr (std::is_same_v<Value, const char*>)
        checkTextValue(id, channelName ? channelName : "", value);
}

}  // namespace qxVelmarQXFgenPlugin
