/*
 * Stores a copy of each value as given, without checking the texts or comparing the two format
 * versions, so a caller that relies on their consistency has to ensure it beforehand.
 */
#include "impexp/importexport/SessionInformation.h"

namespace impexp {

SessionInformation::SessionInformation(const std::string& resourceName, const std::string& channels,
                                       const std::string& optionString,
                                       const std::vector<DeviceEntry>& devices, std::int32_t formatVersion,
                                       std::int32_t oldestCompatibleFormatVersion)
    : resourceName(resourceName),
      channels(channels),
      optionString(optionString),
      devices(devices),
      formatVersion(formatVersion),
      oldestCompatibleFormatVersion(oldestCompatibleFormatVersion) {}

}  // namespace impexp
