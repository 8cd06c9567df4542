/*
 * Looks up string members across the configuration's device entries and builds names that differ
 * from those already taken. The lookups walk deviceEntries() in its own order, and names and
 * values are compared ignoring case. The naming half treats trailing digits as text:
 * makeUniqueName splits them off, counts them up and tries again until containsIgnoringCase finds
 * no match.
 */
#include "config-plugin/qxjsonconfig/TextHelpers.h"

#include <algorithm>

#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/caseFolding/CaseFolding.h"

namespace qxjsonconfig {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string> collectMemberStrings(const char* key, int location, const ConfigurationData& data) {
    std::vector<std::string> values;
    for (const auto& [token, entry] : data.deviceEntries())
        if (const cJSON* member = qxjsonlh::findObjectItem(entry->getJSON(location), key))
            values.push_back(qxjsonlh::getValue<std::string>(member));
    return values;
}

bool containsIgnoringCase(const std::string& name, const std::vector<std::string>& list) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& element) {
        return qxsstutf8::compareIgnoringCase(name, element) == 0;
    });
}

const DeviceEntry* findEntryByMember(const char* key, const std::string& value, int location,
                                     const ConfigurationData& data) {
    // The result is borrowed: the entry's smart pointer keeps ownership, so the pointer must not
    // be used after the entry is gone.
    for (const auto& [token, entry] : data.deviceEntries())
        if (qxsstutf8::compareIgnoringCase(entry->getString(key, location), value) == 0)
            return entry.get();
    return nullptr;
}

std::size_t numericSuffixStart(const std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && isDigit(text[start - 1]))
        --start;
    return start;
}

std::string ensureNumericSuffix(const std::string& text) {
    const std::size_t start = numericSuffixStart(text);
    // The test on start guards the index for an empty or all-digit text: "12" becomes "12_1",
    // "Board2" becomes "Board2_1", while "Board_" and "Board_7" come back unchanged.
    if (start > 0 && text[start - 1] == '_')
        return text;
    return text + "_1";
}

std::string incrementDecimalText(const std::string& digits) {
    std::string result = digits;
    // Carries from the right and keeps the width while it can: "199" turns to "190", "100", then
    // "200".
    for (std::size_t i = result.size(); i > 0; --i) {
        if (result[i - 1] != '9') {
            ++result[i - 1];
            return result;
        }
        result[i - 1] = '0';
    }
    // Reached when each digit was '9' or there was none: "99" has become "00" and gives "100".
    return "1" + result;
}

std::string makeUniqueName(const std::vector<std::string>& taken, const std::string& candidate) {
    if (!containsIgnoringCase(candidate, taken))
        return candidate;
    const std::size_t start = numericSuffixStart(candidate);
    const std::string prefix = candidate.substr(0, start);
    std::string digits = candidate.substr(start);
    std::string name;
    do {
        // Counting in text cannot overflow and keeps leading zeros: "Board_09" is followed by
        // "Board_10", and "Board" without digits by "Board1". Each pass gives a new name, so the
        // finite list ends the loop.
        digits = incrementDecimalText(digits);
        name = prefix + digits;
    } while (containsIgnoringCase(name, taken));
    return name;
}

}  // namespace qxjsonconfig
