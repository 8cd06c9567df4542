#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace impexp {

// One board of a session as a document names it.
struct DeviceEntry {
    std::string alias;
    std::int32_t modelNumber = 0;
};

// The session a document is exported from or imported into: export writes its description from it and
// import checks a document against it.
struct SessionInformation {
    SessionInformation(const std::string& resourceName, const std::string& channels,
                       const std::string& optionString, const std::vector<DeviceEntry>& devices,
                       std::int32_t formatVersion, std::int32_t oldestCompatibleFormatVersion);

    std::string resourceName;
    std::string channels;  // channel names joined by commas
    std::string optionString;
    std::vector<DeviceEntry> devices;
    std::int32_t formatVersion;
    std::int32_t oldestCompatibleFormatVersion;
};

}  // namespace impexp
