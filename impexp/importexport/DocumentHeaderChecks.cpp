/*
 * Refuses a document whose header does not fit the importing session: inconsistent or too new
 * format versions, boards of other models, a malformed generator version. The public checks return
 * nothing and report a refusal through throwError. They read numbers through int32Member, so a
 * missing or mistyped one is already refused there as a corrupted format. Neither the document nor
 * the session is changed.
 */
#include "impexp/importexport/DocumentHeaderChecks.h"

#include <rapidjson/document.h>
#include <optional>
#include <string_view>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentErrors.h"
#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/DocumentMembers.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp::detail {

namespace headerchecks_detail {

constexpr char kSiteFile[] = "impexp/parser/JSONDocumentParser";
constexpr qxerr::ErrorSite kInconsistentVersionsSite =
    siteAt(kSiteFile, 52, qxerr::catalogue::kErrorCorruptedFormat);
constexpr qxerr::ErrorSite kReaderTooOldSite =
    siteAt(kSiteFile, 63, qxerr::catalogue::kErrorLibraryOutOfDate);
// Three sites share this code; their different numbers tell which model check refused.
constexpr const qxerr::CatalogueEntry& kOtherModel = qxerr::catalogue::kErrorIncompatibleModelNumber;
constexpr qxerr::ErrorSite kSingleModelSite = siteAt(kSiteFile, 85, kOtherModel);
constexpr qxerr::ErrorSite kNoDeviceForChannelSite = siteAt(kSiteFile, 120, kOtherModel);
constexpr qxerr::ErrorSite kChannelModelSite = siteAt(kSiteFile, 165, kOtherModel);
constexpr qxerr::ErrorSite kVersionFormatSite =
    siteAt(kSiteFile, 230, qxerr::catalogue::kErrorInvalidVersionFormat);

constexpr char kChannelUsage[] = "kUsageTypeChannelName";

// Returns a view into the channel, valid only while that text lives. "Dev1/0" gives "Dev1"; a
// channel without a slash gives an empty prefix.
std::string_view devicePrefix(std::string_view channel) {
    const auto slash = channel.find('/');
    return slash == std::string_view::npos ? std::string_view() : channel.substr(0, slash);
}

// The model number of the first document board whose alias is the channel's device prefix; boards
// without an alias are passed over.
std::optional<std::int32_t> documentModelNumber(rapidjson::Value::ConstArray devices,
                                                const std::string& channel) {
    const std::string_view prefix = devicePrefix(channel);
    for (const rapidjson::Value& device : devices) {
        const rapidjson::Value* alias = findMember(device, document::keys::kAlias);
        // The null test must come first, since "alias" is optional in the schema. The first match
        // decides even when its model number is outside 32 bits; the result is then empty and the
        // caller refuses it.
        if (alias != nullptr && alias->IsString() &&
            qxsstutf8::compareIgnoringCase(std::string_view(alias->GetString(), alias->GetStringLength()),
                                           prefix) == 0)
            return int32Member(device, document::keys::kModelNumber);
    }
    qxerr::throwError(
        kErrorIncompatibleModelNumber, kNoDeviceForChannelSite,
        [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addUsageString(kChannelUsage, channel); });
}

std::int32_t sessionModelNumber(const SessionInformation& session, const std::string& channel) {
    const std::string_view prefix = devicePrefix(channel);
    for (const DeviceEntry& device : session.devices)
        if (qxsstutf8::compareIgnoringCase(device.alias, prefix) == 0)
            return device.modelNumber;
    return 0;
}

// The document's model, when it names one, and the session's.
auto namingModels(std::optional<std::int32_t> documentModel, std::int32_t sessionModel) {
    // Captures by value, because the returned lambda is used after the parameters are gone.
    return [=](qxerr::ElaborationBuilder& elaboration) {
        if (documentModel)
            elaboration.addUsageInt32("impexp_kUsageTypeConfigurationModelNumber", *documentModel);
        elaboration.addUsageInt32("impexp_kUsageTypeSessionModelNumber", sessionModel);
    };
}

void checkSingleDeviceModel(rapidjson::Value::ConstArray devices, const SessionInformation& session) {
    std::optional<std::int32_t> documentModel;
    // An empty document list leaves the model unset, which the test below counts as a mismatch.
    if (!devices.Empty())
        documentModel = int32Member(devices[0], document::keys::kModelNumber);
    const std::int32_t sessionModel = session.devices.front().modelNumber;
    if (!documentModel || *documentModel != sessionModel)
        qxerr::throwError(kErrorIncompatibleModelNumber, kSingleModelSite,
                          namingModels(documentModel, sessionModel));
}

void checkChannelDeviceModels(rapidjson::Value::ConstArray devices, const ChannelMap& channelMap,
                              const SessionInformation& session) {
    // The first channel of a pair is the document's and the second the session's, so each is
    // looked up in its own board list. With "Dev1/0" paired to "Dev2/0", the model of the
    // document's Dev1 is compared with that of the session's Dev2.
    for (const auto& pair : channelMap) {
        const std::optional<std::int32_t> documentModel = documentModelNumber(devices, pair.first);
        const std::int32_t sessionModel = sessionModelNumber(session, pair.second);
        if (!documentModel || *documentModel != sessionModel)
            qxerr::throwError(
                kErrorIncompatibleModelNumber, kChannelModelSite, [&](qxerr::ElaborationBuilder& e) {
                    e.addUsageString(kChannelUsage, pair.first).addUsageString(kChannelUsage, pair.second);
                    namingModels(documentModel, sessionModel)(e);
                });
    }
}

// Reads a number without leading zeros and at most `maximum` from the cursor on.
bool readVersionNumber(std::string_view& text, unsigned maximum) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !isDigit(text.front()))
        return false;
    // A leading zero is accepted only as the whole number: "0." passes and leaves ".", while "05"
    // fails.
    if (text.front() == '0') {
        text.remove_prefix(1);
        return text.empty() || !isDigit(text.front());
    }
    unsigned value = 0;
    while (!text.empty() && isDigit(text.front())) {
        value = value * 10 + static_cast<unsigned>(text.front() - '0');
        // Testing after each digit keeps the value small enough that the next multiplication
        // cannot overflow. With a maximum of 15, "16" gives 1, then 16, and fails.
        if (value > maximum)
            return false;
        text.remove_prefix(1);
    }
    return true;
}

bool readCharacter(std::string_view& text, std::string_view accepted) {
    if (text.empty() || accepted.find(text.front()) == std::string_view::npos)
        return false;
    text.remove_prefix(1);
    return true;
}

// The cursor is a copy that each reader moves on, and && stops at the first failure. "23.0.0f172"
// reads as 23, 0, 0, f and 172; text after the build number is not looked at, so a suffix is
// accepted.
bool hasVersionForm(std::string_view text) {
    return readVersionNumber(text, 255) && readCharacter(text, ".") && readVersionNumber(text, 15) &&
           readCharacter(text, ".") && readVersionNumber(text, 15) && readCharacter(text, "abdf") &&
           readVersionNumber(text, 16383);
}

}  // namespace headerchecks_detail

void checkFormatVersions(const rapidjson::Value& root, const SessionInformation& session) {
    using namespace headerchecks_detail;
    const std::optional<std::int32_t> format = int32Member(root, document::keys::kFormatVersion);
    const std::optional<std::int32_t> oldest =
        int32Member(root, document::keys::kOldestCompatibleFormatVersion);
    if (!format || !oldest || *format < *oldest)
        qxerr::throwError(kErrorCorruptedFormat, kInconsistentVersionsSite, qxerr::kNoEntries);
    // A newer format is accepted when it declares itself readable: with session format 1, a
    // document of format 3 and oldest 1 passes, while one with oldest 2 is refused.
    if (session.formatVersion < *oldest)
        qxerr::throwError(
            kErrorLibraryOutOfDate, kReaderTooOldSite, [&](qxerr::ElaborationBuilder& elaboration) {
                elaboration
                    .addUsageInt32("impexp_kUsageTypeAttributeConfigurationOldestCompatibleVersion",
                                   session.oldestCompatibleFormatVersion)
                    .addUsageInt32("impexp_kUsageTypeAttributeConfigurationExpectedVersion", *oldest);
            });
}

void checkDeviceModels(rapidjson::Value::ConstArray devices, const ChannelMap& channelMap,
                       const SessionInformation& session) {
    // Must precede the branches, because checkSingleDeviceModel takes the session's first board
    // without testing for an empty list.
    if (session.devices.empty())
        qxerr::throwError(kErrorIncompatibleModelNumber, headerchecks_detail::kSingleModelSite,
                          qxerr::kNoEntries);
    // With at most one document board the channel map and the aliases play no part, so a renamed
    // board still matches by its model.
    if (devices.Size() < 2)
        headerchecks_detail::checkSingleDeviceModel(devices, session);
    else
        headerchecks_detail::checkChannelDeviceModels(devices, channelMap, session);
}

void checkGeneratorVersion(const std::string& version) {
    if (!headerchecks_detail::hasVersionForm(version))
        qxerr::throwError(kErrorInvalidVersionFormat, headerchecks_detail::kVersionFormatSite,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageString("impexp_kUsageTypeAttributeConfigurationVersion",
                                                         version);
                          });
}

}  // namespace impexp::detail
