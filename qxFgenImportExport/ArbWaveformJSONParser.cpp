/*
 * Turns the document's list of arbitrary waveforms into checked records and has the creator make
 * them. A check reads every handle first, then the remaining fields in ascending handle order, and
 * hands the whole list to the creator. The creator's answer stays in the parser together with the
 * document it belongs to. A settings check can use that answer repeatedly, while a parse takes it
 * away and creates from it. A parse that finds no answer for its document runs the check itself,
 * so calling the check beforehand is optional there but required for the settings check.
 */
#include "qxFgenImportExport/ArbWaveformJSONParser.h"

#include <rapidjson/document.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/CommaList.h"
#include "impexp/importexport/DocumentErrors.h"
#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/DocumentMembers.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "qxFgenImportExport/SampleFileByteOrder.h"

namespace qxFgenImportExport {

namespace waveformparser_detail {

namespace keys = impexp::document::keys;

// The refusals share one error entry, so the site tells them apart. File name and numbers are
// fixed here and do not follow this source when it is edited.
constexpr char kSiteFile[] = "qxFgenImportExport/checkAndCastUtility";
constexpr qxerr::ErrorSite kFileTypeSite =
    impexp::detail::siteAt(kSiteFile, 41, qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);
constexpr qxerr::ErrorSite kByteOrderSite =
    impexp::detail::siteAt(kSiteFile, 58, qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);
constexpr qxerr::ErrorSite kHandleSite =
    impexp::detail::siteAt(kSiteFile, 75, qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);
constexpr qxerr::ErrorSite kNulSite =
    impexp::detail::siteAt(kSiteFile, 92, qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);
constexpr qxerr::ErrorSite kMarkerIndexSite =
    impexp::detail::siteAt(kSiteFile, 109, qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);

std::int32_t waveformHandle(const rapidjson::Value& entry) {
    const rapidjson::Value& handle = impexp::detail::requiredMember(entry, keys::kHandle);
    if (handle.IsInt())
        return handle.GetInt();
    // The offending value is added when it is an integer: 3000000000 fails IsInt but passes
    // IsInt64 and is reported. A string or a fraction raises the same error without a value.
    qxerr::throwError(impexp::detail::kErrorInvalidValue, kHandleSite,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          if (handle.IsInt64())
                              elaboration.addUsageInt64("kUsageTypeInvalidValue", handle.GetInt64());
                          else if (handle.IsUint64())
                              elaboration.addUsageUInt64("kUsageTypeInvalidValue", handle.GetUint64());
                      });
}

// The text of a string member; 0xBFFA0010 when it holds NUL, which would cut the name short.
std::string textWithoutNul(const rapidjson::Value& entry, const char* key, const char* usage) {
    const std::string text = impexp::detail::stringMember(entry, key);
    if (text.find('\0') != std::string::npos)
        qxerr::throwError(
            impexp::detail::kErrorInvalidValue, kNulSite,
            [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addUsageString(usage, text); });
    return text;
}

// The channel names of the entry, each carried over to the session, joined by "," without blanks.
std::string sessionChannels(const rapidjson::Value& entry, const impexp::ChannelMap& channelMap) {
    // The NUL test runs on the whole list before it is split, so an error shows the complete
    // channel text and not one piece.
    std::vector<std::string> channels =
        impexp::splitCommaList(textWithoutNul(entry, keys::kChannel, "kUsageTypeChannelName"),
                               impexp::EmptyPieces::dropBeforeTrimming);
    for (std::string& channel : channels) {
        // A channel the map does not list keeps its document name: "a,b" with a mapped to x
        // becomes "x,b".
        const auto mapped = channelMap.find(channel);
        if (mapped != channelMap.end())
            channel = mapped->second;
    }
    return impexp::joinCommaList(channels);
}

std::int32_t fileType(const rapidjson::Value& entry) {
    const std::optional<std::int32_t> type = impexp::detail::int32Member(entry, keys::kFileType);
    // An empty optional compares unequal to both numbers, so a missing type is refused here too
    // and the dereference below always has a value.
    if (type != 1 && type != 2)
        qxerr::throwError(
            impexp::detail::kErrorInvalidValue, kFileTypeSite, [](qxerr::ElaborationBuilder& elaboration) {
                elaboration.addUsageInt32Array("kUsageTypeSupportedValues", {1, 2}).addEmpty().addEmpty();
            });
    return *type;
}

std::int32_t byteOrder(const rapidjson::Value& entry) {
    const std::optional<std::int32_t> order = impexp::detail::int32Member(entry, keys::kByteOrder);
    // Raises for an empty optional as well, which is what makes the dereference after it valid.
    checkSampleFileByteOrder(order, kByteOrderSite);
    return *order;
}

// A sparse-marker index the marker table stores: 32 bits unsigned.
std::uint32_t markerIndex(const rapidjson::Value& index) {
    if (index.IsUint())
        return index.GetUint();
    qxerr::throwError(
        impexp::detail::kErrorInvalidValue, kMarkerIndexSite, [&](qxerr::ElaborationBuilder& elaboration) {
            // Negative values reach the first branch, so -1 is reported as -1; 4294967296, one
            // past the largest accepted index, is reported there too.
            if (index.IsInt64())
                elaboration.addUsageInt64("kUsageTypeInvalidValue", index.GetInt64());
            else if (index.IsUint64())
                elaboration.addUsageUInt64("kUsageTypeInvalidValue", index.GetUint64());
            elaboration.addComment("A sparse-marker index of the document lies outside 32 bits.");
        });
}

// The marker is optional: without the member the waveform is listed with none. A marker that is
// present must pass all its checks, or the whole import is refused.
std::optional<ListedSparseMarker> sparseMarker(const rapidjson::Value& entry) {
    const rapidjson::Value* marker = impexp::detail::findMember(entry, keys::kSparseMarker);
    if (marker == nullptr)
        return std::nullopt;
    // Braced initialisers run left to right, so a bad name is reported before a bad destination,
    // and both before a bad index.
    ListedSparseMarker listed{textWithoutNul(*marker, keys::kName, "kUsageTypeRequestedValue"),
                              {},
                              textWithoutNul(*marker, keys::kDestination, "kUsageTypeRequestedValue")};
    // Indexes keep their document order and any repeats; nothing is sorted or merged here.
    for (const rapidjson::Value& index : impexp::detail::arrayMember(*marker, keys::kIndexes))
        listed.indexes.push_back(markerIndex(index));
    return listed;
}

// Every waveform of the entity, read and checked, in ascending handle order; a handle listed twice is
// refused, naming it.
std::vector<ListedWaveform> listedWaveforms(const rapidjson::Document& document,
                                            const impexp::ChannelMap& channelMap) {
    // The map gives the ascending order and finds duplicates. Its pointers refer into the
    // document, which must stay unchanged until the second loop ends.
    std::map<std::int32_t, const rapidjson::Value*> entriesByHandle;
    for (const rapidjson::Value& entry : impexp::detail::arrayMember(document, keys::kArbitraryWaveforms)) {
        const std::int32_t handle = waveformHandle(entry);
        // emplace leaves the first entry in place and returns false for a handle already present.
        // As this loop finishes first, a bad or repeated handle anywhere is reported before any
        // other bad field.
        if (!entriesByHandle.emplace(handle, &entry).second)
            qxerr::throwError(impexp::detail::kErrorInvalidValue, kHandleSite,
                              [&](qxerr::ElaborationBuilder& elaboration) {
                                  elaboration.addUsageInt32("kUsageTypeInvalidValue", handle)
                                      .addComment("Two waveforms of the document have this handle.");
                              });
    }

    std::vector<ListedWaveform> waveforms;
    // Entries listed with handles 7 and 3 are read as 3, then 7, so the first error raised is that
    // of the lowest handle.
    for (const auto& [handle, entry] : entriesByHandle) {
        std::string channels = sessionChannels(*entry, channelMap);
        const std::int32_t type = fileType(*entry);
        const std::int32_t order = byteOrder(*entry);
        waveforms.push_back(ListedWaveform{handle, std::move(channels),
                                           textWithoutNul(*entry, keys::kFileName, "kUsageTypeFilePath"),
                                           order, type, sparseMarker(*entry)});
    }
    return waveforms;
}

}  // namespace waveformparser_detail

void ArbWaveformJSONParser::check(const boost::shared_ptr<rapidjson::Document>& document,
                                  const impexp::ChannelMap& channelMap, impexp::AttributeValueRetargeterMap&,
                                  impexp::DeviceNameIterator, impexp::DeviceNameIterator,
                                  impexp::DeviceNameIterator) {
    // Drops the earlier answer first, so that a check that throws leaves nothing a later parse or
    // settings check could take for its result.
    checked_.reset();
    const std::vector<ListedWaveform> listed = waveformparser_detail::listedWaveforms(*document, channelMap);
    checked_ =
        source_ == Source::kFiles ? creator_->checkWaveforms(listed) : creator_->checkWaveformsAsMade(listed);
    // Set last, once the creator has accepted the list. Holding the shared pointer keeps the
    // document alive, so no other document can appear at the same address and match in parse.
    checkedDocument_ = document;
}

void ArbWaveformJSONParser::verifySettings() {
    if (!checked_)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    // The answer is kept, so a parse can still follow. After a parse it is gone, and this method
    // raises until the next check.
    checked_->verifySettings();
}

void ArbWaveformJSONParser::parse(const boost::shared_ptr<rapidjson::Document>& document,
                                  impexp::ChannelMap channelMap,
                                  impexp::AttributeValueRetargeterMap& retargeters,
                                  impexp::DeviceNameIterator documentNamesBegin,
                                  impexp::DeviceNameIterator documentNamesEnd,
                                  impexp::DeviceNameIterator sessionNamesBegin) {
    // Documents are compared by pointer, not by content. When the earlier check still serves, the
    // channel map passed here is not used; the channels are those mapped by that check.
    if (!checked_ || checkedDocument_ != document)
        check(document, channelMap, retargeters, documentNamesBegin, documentNamesEnd, sessionNamesBegin);
    // Taking the answer out before creating makes it single-use: even if create throws, the next
    // parse checks afresh.
    const std::unique_ptr<CheckedWaveformsInterface> checked = std::move(checked_);
    checkedDocument_.reset();
    checked->create();
}

}  // namespace qxFgenImportExport
