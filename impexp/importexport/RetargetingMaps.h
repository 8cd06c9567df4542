#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/caseFolding/CaseFolding.h"
#include "impexp/importexport/ImportableConfigurationEntityParserInterface.h"

namespace impexp {

// Document device names to session device names; names that differ only in letter case are one key.
using DeviceMap = std::map<std::string, std::string, qxsstutf8::less>;

// How the names of a document's channels and devices carry over to the importing session. Made for one
// import and discarded at its end.
struct RetargetingMaps {
    ChannelMap channelMap;
    DeviceMap deviceMap;
};

// Pairs the document's channels with the session's by position. When either text is empty both maps
// stay empty; otherwise lists of different length raise 0xBFFA87B0 with the session's and then the
// document's text. Channel names may name their device as "device/channel"; without one, a single alias
// of their side stands for the device.
void buildRetargetingMaps(RetargetingMaps& maps, const std::string& documentChannels,
                          const std::string& sessionChannels, const DeviceNames& documentAliases,
                          const DeviceNames& sessionAliases);

// (device, channel part) of a channel name: split at its only "/" after trimming, else the only alias
// and the name as given, else two empty texts.
std::pair<std::string, std::string> splitDeviceChannel(const std::string& channel,
                                                       const DeviceNames& aliases);

}  // namespace impexp
