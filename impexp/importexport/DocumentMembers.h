#pragma once

#include <rapidjson/document.h>
#include <cstdint>
#include <optional>
#include <string>

// Reading the members of a parsed document. The schema check guarantees the required members and their
// JSON types; these readers still refuse a document without them (0xBFFA87B6) rather than read what is
// not there, so the parsers are sound on any document.
namespace impexp::detail {

// The member, or null when `object` is not an object or has no such member.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key);
// The member; 0xBFFA87B6 when it is missing.
const rapidjson::Value& requiredMember(const rapidjson::Value& object, const char* key);
// The elements of the member, none when it is missing; 0xBFFA87B6 when it is not an array.
rapidjson::Value::ConstArray arrayMember(const rapidjson::Value& object, const char* key);
// The text of a string member, NUL characters included; 0xBFFA87B6 when it is missing or not a string.
std::string stringMember(const rapidjson::Value& object, const char* key);
// The text of a string value, NUL characters included.
std::string textOf(const rapidjson::Value& string);
// The value of an integer member that fits 32 bits signed; nothing for other numbers. 0xBFFA87B6 when the
// member is missing or not a number.
std::optional<std::int32_t> int32Member(const rapidjson::Value& object, const char* key);

}  // namespace impexp::detail
