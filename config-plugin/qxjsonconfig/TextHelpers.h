#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qxjsonconfig {

class ConfigurationData;
class DeviceEntry;

// The string values of that member over the entries that have it, in token order (-52004 for a member of
// another type).
std::vector<std::string> collectMemberStrings(const char* key, int location, const ConfigurationData& data);
// Whether a list element equals the name ignoring case.
bool containsIgnoringCase(const std::string& name, const std::vector<std::string>& list);
// The first entry in token order whose string member equals the value ignoring case, or null; the entries
// looked at must have the member (-52006).
const DeviceEntry* findEntryByMember(const char* key, const std::string& value, int location,
                                     const ConfigurationData& data);

// Where the trailing run of ASCII digits begins: the length when there is none, 0 for an empty text or
// one of digits only.
std::size_t numericSuffixStart(const std::string& text);
// The text when the character before its trailing digits (or its last, without digits) is '_';
// otherwise the text followed by "_1".
std::string ensureNumericSuffix(const std::string& text);
// A run of decimal digits plus one, with carry: "099" gives "100", "" gives "1".
std::string incrementDecimalText(const std::string& digits);
// The candidate when no taken name equals it ignoring case; otherwise its numeric suffix counted up
// until none does.
std::string makeUniqueName(const std::vector<std::string>& taken, const std::string& candidate);

}  // namespace qxjsonconfig
