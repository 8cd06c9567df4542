#pragma once

#include <rapidjson/document.h>
#include <string>

#include "impexp/importexport/RetargetingMaps.h"
#include "impexp/importexport/SessionInformation.h"

// The checks that a document's header fits the importing session, in the order the import runs them.
namespace impexp::detail {

// 0xBFFA87B6 when the document's "formatVersion" is below its "oldestCompatibleFormatVersion" or either is
// not a 32-bit number; 0xBFFA87B3 (the reader's oldest compatible version, then the document's) when the
// reader's format version is below the document's oldest compatible one.
void checkFormatVersions(const rapidjson::Value& root, const SessionInformation& session);

// 0xBFFA87B4 when the boards of the document do not have the models of the session's boards they map
// onto: with fewer than two document boards the first of each side is compared; with more, each channel
// pair names its boards by the device prefix of its channels. An empty device list on either side, or a
// model number outside 32 bits, never matches; a session without boards refuses every document.
void checkDeviceModels(rapidjson::Value::ConstArray devices, const ChannelMap& channelMap,
                       const SessionInformation& session);

// 0xBFFA87B2 with the text unless it begins with major.minor.fix, a phase letter a, b, d or f and a build
// number (no leading zeros; at most 255, 15, 15 and 16383).
void checkGeneratorVersion(const std::string& version);

}  // namespace impexp::detail
