/*
 * Turns the document's attribute array into typed container values and then has them applied to
 * the session. For each entry, check reads the id, maps the document's channel to the session's,
 * asks the session for the type, converts the JSON value to it and retargets strings that may name
 * devices. The results wait in the container until parse calls the copier. A fault in any entry
 * throws out of the loop, before the copier has run.
 */
#include "impexp/importexport/AttributeJSONParser.h"

#include <rapidjson/document.h>
#include <optional>
#include <type_traits>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentErrors.h"
#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/DocumentMembers.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "impexp/importexport/IviValueTypes.h"

namespace impexp {

namespace attributeparser_detail {

namespace keys = document::keys;

constexpr char kSiteFile[] = "impexp/parser/AttributeJSONParser";

[[noreturn]] void throwInvalidValue(ViAttr id, const std::string& channel) {
    static constexpr qxerr::ErrorSite kSite =
        detail::siteAt(kSiteFile, 96, qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);
    qxerr::throwError(detail::kErrorInvalidValue, kSite, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt32("kUsageTypeAttributeId", id)
            .addUsageString("kUsageTypeChannelName", channel);
    });
}

// Ids are written as unsigned 32-bit numbers; a negative 32-bit one names the id of the same bits.
ViAttr attributeId(const rapidjson::Value& entry) {
    // Accepts 0 to 4294967295 directly and negative 32-bit numbers by their bits: -1 becomes
    // 4294967295. A larger number such as 4294967296 passes neither test and is refused.
    static constexpr qxerr::ErrorSite kSite =
        detail::siteAt(kSiteFile, 71, qxerr::catalogue::ERR_INVALID_ATTRIBUTE);
    const rapidjson::Value& id = detail::requiredMember(entry, keys::kId);
    if (id.IsUint())
        return id.GetUint();
    if (id.IsInt())
        return static_cast<ViAttr>(id.GetInt());
    // The refused id is added to the error only if it is a 64-bit integer; a string or a fraction
    // is refused without one.
    qxerr::throwError(detail::kErrorInvalidAttribute, kSite, [&](qxerr::ElaborationBuilder& elaboration) {
        if (id.IsInt64())
            elaboration.addUsageInt64("kUsageTypeAttributeId", id.GetInt64());
        else if (id.IsUint64())
            elaboration.addUsageUInt64("kUsageTypeAttributeId", id.GetUint64());
    });
}

// A missing or non-string name does not refuse the entry; it just yields an empty name, since the
// id alone identifies the attribute.
std::string attributeName(const rapidjson::Value& entry) {
    const rapidjson::Value* name = detail::findMember(entry, keys::kName);
    return name != nullptr && name->IsString() ? detail::textOf(*name) : std::string();
}

// The session facade passes channels on as C strings, which end at the first NUL, so text after it
// would be lost silently.
bool holdsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// The value as T, or nothing when the JSON value is of another kind or outside T's range.
template <class T>
std::optional<T> valueAs(const rapidjson::Value& value) {
    // Integers must be written as JSON integers in range: for ViInt32, 2147483648 and 1.0 both
    // give nothing. ViReal64 takes any number, so 5 reads as 5.0. The ViBoolean branch always
    // gives a value and so never leads to a refusal.
    if constexpr (std::is_same_v<T, ViInt32>)
        return value.IsInt() ? std::optional<T>(value.GetInt()) : std::nullopt;
    else if constexpr (std::is_same_v<T, ViInt64>)
        return value.IsInt64() ? std::optional<T>(value.GetInt64()) : std::nullopt;
    else if constexpr (std::is_same_v<T, ViReal64>)
        return value.IsNumber() ? std::optional<T>(value.GetDouble()) : std::nullopt;
    else if constexpr (std::is_same_v<T, ViSession>)
        return value.IsUint() ? std::optional<T>(value.GetUint()) : std::nullopt;
    else if constexpr (std::is_same_v<T, ViBoolean>)
        return value.IsTrue() ? VI_TRUE : VI_FALSE;
    else if constexpr (std::is_same_v<T, std::string>)
        return value.IsString() && !holdsNul(detail::textOf(value)) ? std::optional<T>(detail::textOf(value))
                                                                    : std::nullopt;
    else
        return std::nullopt;
}

}  // namespace attributeparser_detail

void AttributeJSONParser::check(const boost::shared_ptr<rapidjson::Document>& document,
                                const ChannelMap& channelMap, AttributeValueRetargeterMap& retargeters,
                                DeviceNameIterator documentNamesBegin, DeviceNameIterator documentNamesEnd,
                                DeviceNameIterator sessionNamesBegin) {
    // Entries are gathered once. When parse follows a completed check, the channel map and device
    // names passed to parse have no effect.
    if (gathered_)
        return;
    using namespace attributeparser_detail;
    for (const rapidjson::Value& entry : detail::arrayMember(*document, keys::kAttributes)) {
        const ViAttr id = attributeId(entry);
        const std::string documentChannel = detail::stringMember(entry, keys::kChannel);
        if (holdsNul(documentChannel))
            throwInvalidValue(id, documentChannel);
        const auto mapped = channelMap.find(documentChannel);
        // A channel absent from the map keeps its name: with a map of 0 to 1, an entry for 0 is
        // stored under 1 and an entry for 2 stays under 2.
        const AttributeKey key{id, mapped == channelMap.end() ? documentChannel : mapped->second};
        const ViInt32 type = types_->getType(key);
        // Skipped before the value is looked up, so such an entry is not refused for lacking one.
        if (type == IviValueType<ViAddr>::code)
            continue;
        const rapidjson::Value& json = detail::requiredMember(entry, keys::kValue);
        container_->addAttribute(key, type, attributeName(entry));
        visitIviValueType(type, [&]<class T>(std::type_identity<T>) {
            // ViAddr was passed over above; this guard keeps the body from being compiled for it.
            if constexpr (!std::is_same_v<T, ViAddr>) {
                std::optional<T> value = valueAs<T>(json);
                // The error names the channel as the document writes it, not the mapped one.
                if (!value)
                    throwInvalidValue(id, documentChannel);
                if constexpr (std::is_same_v<T, std::string>) {
                    // With no device names in the document, strings are stored as written.
                    // Retargeting happens here, so the container already holds the session's form
                    // when parse applies it.
                    if (documentNamesBegin != documentNamesEnd)
                        value = retargeters.getRetargeter(id).retarget(
                            documentNamesBegin, documentNamesEnd, sessionNamesBegin, key.channel, *value);
                }
                (container_->*ContainerAccess<T>::set)(key, *value);
            }
        });
    }
    // Set only after the whole loop, so a check that threw is not taken for a finished one.
    gathered_ = true;
}

void AttributeJSONParser::parse(const boost::shared_ptr<rapidjson::Document>& document, ChannelMap channelMap,
                                AttributeValueRetargeterMap& retargeters,
                                DeviceNameIterator documentNamesBegin, DeviceNameIterator documentNamesEnd,
                                DeviceNameIterator sessionNamesBegin) {
    check(document, channelMap, retargeters, documentNamesBegin, documentNamesEnd, sessionNamesBegin);
    // Reached only when check has not thrown.
    copier_->copyImportableAttributes(*facadeFactory_, *container_);
}

}  // namespace impexp
