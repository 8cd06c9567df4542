/*
 * Turns two comma-separated channel lists, one from the document and one from the session, into
 * lookup tables that translate names during an import. The lists are paired by position. Each pair
 * adds a channel entry and, where the document's name or a single alias yields a device, entries
 * for that device and its engine. The tables are emptied first, so nothing from an earlier call
 * survives.
 */
#include "impexp/importexport/RetargetingMaps.h"

#include <algorithm>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/CommaList.h"
#include "impexp/importexport/DocumentErrors.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp {

namespace retargeting_detail {

constexpr qxerr::ErrorSite kIncompatibleChannelsSite = detail::siteAt(
    "impexp/importexport/RetargetingMaps", 37, qxerr::catalogue::kErrorIncompatibleSessionChannels);

constexpr char kEngine[] = "/Engine";

// Pairing "Dev1/0" with "Dev2/1" maps that channel name in channelMap, and in deviceMap "Dev1" to
// "Dev2" and "Dev1/Engine0" to "Dev2/Engine1".
void addChannelPair(RetargetingMaps& maps, const std::string& documentChannel,
                    const std::string& sessionChannel, const DeviceNames& documentAliases,
                    const DeviceNames& sessionAliases) {
    const auto [documentDevice, documentPart] = splitDeviceChannel(documentChannel, documentAliases);
    if (!documentDevice.empty() || !documentPart.empty()) {
        const auto [sessionDevice, sessionPart] = splitDeviceChannel(sessionChannel, sessionAliases);
        // emplace keeps the first session device paired with a document device, whereas the engine
        // and channel entries take the last pair when a key repeats.
        maps.deviceMap.emplace(documentDevice, sessionDevice);
        maps.deviceMap.insert_or_assign(documentDevice + kEngine + documentPart,
                                        sessionDevice + kEngine + sessionPart);
    }
    maps.channelMap.insert_or_assign(documentChannel, sessionChannel);
}

}  // namespace retargeting_detail

std::pair<std::string, std::string> splitDeviceChannel(const std::string& channel,
                                                       const DeviceNames& aliases) {
    // Only the outer ends are trimmed, not the text around the slash. A name with two or more
    // slashes is not split and falls through to the alias.
    if (std::count(channel.begin(), channel.end(), '/') == 1) {
        const std::string_view trimmed = trimWhiteSpace(channel);
        const auto slash = trimmed.find('/');
        return {std::string(trimmed.substr(0, slash)), std::string(trimmed.substr(slash + 1))};
    }
    if (aliases.size() == 1)
        return {aliases.front(), channel};
    return {};
}

void buildRetargetingMaps(RetargetingMaps& maps, const std::string& documentChannels,
                          const std::string& sessionChannels, const DeviceNames& documentAliases,
                          const DeviceNames& sessionAliases) {
    maps.channelMap.clear();
    maps.deviceMap.clear();
    if (documentChannels.empty() || sessionChannels.empty())
        return;
    const std::vector<std::string> document =
        splitCommaList(documentChannels, EmptyPieces::dropAfterTrimming);
    const std::vector<std::string> session = splitCommaList(sessionChannels, EmptyPieces::dropAfterTrimming);
    // Comparing the sizes before adding any pair keeps session[i] in range below, and a mismatch
    // leaves both maps empty.
    if (document.size() != session.size()) {
        qxerr::throwError(detail::kErrorIncompatibleSessionChannels,
                          retargeting_detail::kIncompatibleChannelsSite,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration
                                  .addUsageString("impexp_kUsageTypeAttributeConfigurationSessionChannels",
                                                  documentChannels)
                                  .addUsageString("impexp_kUsageTypeSessionChannels", sessionChannels);
                          });
    }
    for (std::size_t i = 0; i < document.size(); ++i)
        retargeting_detail::addChannelPair(maps, document[i], session[i], documentAliases, sessionAliases);
}

}  // namespace impexp
