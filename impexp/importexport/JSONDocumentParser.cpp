/*
 * Imports a parsed document in two stages. The header check compares it with the session and fills
 * the retargeting maps; the entity parsers then receive the document with the channel map, the
 * registered retargeters and the paired device names.
 */
#include "impexp/importexport/JSONDocumentParser.h"

#include <rapidjson/document.h>
#include <algorithm>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/DocumentHeaderChecks.h"
#include "impexp/importexport/DocumentMembers.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp {

namespace documentparser_detail {

namespace keys = document::keys;

// A device without a text alias is skipped, so an index into the result need not be the device's
// index in the document.
DeviceNames documentDeviceAliases(rapidjson::Value::ConstArray devices) {
    DeviceNames aliases;
    for (const rapidjson::Value& device : devices) {
        const rapidjson::Value* alias = detail::findMember(device, keys::kAlias);
        if (alias != nullptr && alias->IsString())
            aliases.push_back(detail::textOf(*alias));
    }
    return aliases;
}

DeviceNames sessionDeviceAliases(const SessionInformation& session) {
    DeviceNames aliases;
    for (const DeviceEntry& device : session.devices)
        aliases.push_back(device.alias);
    return aliases;
}

// Besides checking, this fills maps for the caller. The order matters: buildRetargetingMaps has to
// run before checkDeviceModels, which reads maps.channelMap.
void checkDocumentHeader(const rapidjson::Value& root, RetargetingMaps& maps,
                         const SessionInformation& session, const DeviceNames& documentAliases,
                         const DeviceNames& sessionAliases) {
    detail::checkFormatVersions(root, session);
    const std::string documentChannels =
        detail::stringMember(detail::requiredMember(root, keys::kSession), keys::kChannels);
    buildRetargetingMaps(maps, documentChannels, session.channels, documentAliases, sessionAliases);
    detail::checkDeviceModels(detail::arrayMember(root, keys::kDevices), maps.channelMap, session);
    detail::checkGeneratorVersion(
        detail::stringMember(detail::requiredMember(root, keys::kGeneratedBy), keys::kVersion));
}

// The names as the device map pairs them, or else the aliases of both sides. Both lists are cut to the
// shorter one, so that a retargeter, which sees where the session names start but not where they end,
// never reads past them.
void takeDeviceNamePairs(const DeviceMap& deviceMap, DeviceNames& documentNames, DeviceNames& sessionNames) {
    // An empty map leaves both alias lists as they came, paired by position. Otherwise entry i of
    // both lists comes from the same map entry.
    if (!deviceMap.empty()) {
        documentNames.clear();
        sessionNames.clear();
        for (const auto& [documentName, sessionName] : deviceMap) {
            documentNames.push_back(documentName);
            sessionNames.push_back(sessionName);
        }
    }
    // Three document aliases against two session aliases give 2, and the third document name is
    // dropped. After the map branch the sizes are already equal and nothing is cut.
    const std::size_t paired = std::min(documentNames.size(), sessionNames.size());
    documentNames.resize(paired);
    sessionNames.resize(paired);
}

}  // namespace documentparser_detail

void JSONDocumentParser::parse(const boost::shared_ptr<rapidjson::Document>& document,
                               const EntityParsers& parsers) {
    using namespace documentparser_detail;
    static constexpr qxerr::ErrorSite kNullDocumentSite =
        detail::siteAt("impexp/parser/JSONDocumentParser", 40, qxerr::catalogue::kErrorNULLPtr);
    if (!document)
        qxerr::throwError(qxzyl::kErrorNULLPtr, kNullDocumentSite, qxerr::kNoEntries);
    const rapidjson::Value& root = *document;

    // Both lists start as plain aliases because the header check needs them to build the maps;
    // takeDeviceNamePairs then rewrites them in place.
    DeviceNames documentNames = documentDeviceAliases(detail::arrayMember(root, keys::kDevices));
    DeviceNames sessionNames = sessionDeviceAliases(*session_);
    RetargetingMaps maps;
    checkDocumentHeader(root, maps, *session_, documentNames, sessionNames);
    takeDeviceNamePairs(maps.deviceMap, documentNames, sessionNames);

    // Checking and applying are separate loops on purpose: in a single loop, a failed check of the
    // second entity would come after the first had been applied. The name iterators point into
    // local vectors and are valid only during this call.
    for (const auto& parser : parsers)
        parser->check(document, maps.channelMap, retargeters_, documentNames.cbegin(), documentNames.cend(),
                      sessionNames.cbegin());
    for (const auto& parser : parsers)
        parser->parse(document, maps.channelMap, retargeters_, documentNames.cbegin(), documentNames.cend(),
                      sessionNames.cbegin());
}

void JSONDocumentParser::addAttributeValueRetargeter(ViAttr id,
                                                     boost::shared_ptr<StringValueRetargeter> retargeter) {
    // Registrations persist across parse calls, whereas the retargeting maps are rebuilt for each
    // document.
    retargeters_.addRetargeter(id, std::move(retargeter));
}

}  // namespace impexp
