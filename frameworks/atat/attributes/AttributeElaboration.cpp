/*
 * Writes attribute identities into the elaboration of errors and reads them back from the JSON
 * text of a refusal. Writing goes through addAttributeElaboration, which fixes the order of the
 * entries; reading goes through refusalNames, which walks the ordered data and lets addEntry sort
 * each entry into attributes or properties. namesOnly builds on that reading to tell whether a
 * refusal concerns nothing but a given set of writes.
 */
#include "frameworks/atat/attributes/AttributeElaboration.h"

#include <algorithm>
#include <string_view>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonReader.h"

namespace qxVelmarQXFgenPlugin {

AttributeIdentity identityOf(const iattr::AttributeInfoBaseInterface& attribute) {
    // A std::string must not be built from a null pointer, so an attribute without a name gets the
    // device-wide "".
    const char* name = attribute.getName();
    return {attribute.getId(), name ? name : ""};
}

qxerr::ElaborationBuilder& addAttributeElaboration(qxerr::ElaborationBuilder& elaboration,
                                                   const AttributeIdentity& identity) {
    // The identifier must come directly before its channel name, because addEntry links a channel
    // only to the attribute entry just before it.
    elaboration.addUsageUInt32("kUsageTypeAttributeIdentifier", identity.id);
    if (!identity.channelName.empty())
        elaboration.addUsageString("kUsageTypeChannelName", identity.channelName);
    return elaboration;
}

void appendAttributeIdentity(qxerr::Status& failed, const AttributeIdentity& identity) {
    qxerr::ElaborationBuilder elaboration = qxerr::openTranslatorData(failed);
    addAttributeElaboration(elaboration, identity);
}

namespace {

// The usages whose value is an attribute's identifier, or, as a text, a property that is none.
constexpr const char* kNamingUsages[] = {
    "kUsageTypeAttributeId",     "kUsageTypeAttributeIdentifier", "kUsageTypeAffectedAttribute",
    "kUsageTypeConflictingAttr", "kUsageTypeConflictingProperty", "kUsageTypeUnspecifiedProperty",
};

std::string_view textAt(const char* position) {
    std::size_t length = 0;
    const char* raw = position ? qxerr::json::getString(position, nullptr, &length, nullptr) : nullptr;
    return raw ? std::string_view(raw, length) : std::string_view();
}

bool isNamingUsage(std::string_view usage) {
    return std::ranges::any_of(kNamingUsages, [&](const char* key) { return usage == key; });
}

// One entry of the ordered data: an attribute named by its number, a channel name given with the
// attribute before it, or a property named by a text.
void addEntry(const char* entry, RefusalNames& names, bool& channelMayFollow) {
    const std::string_view usage = textAt(qxerr::json::findMember(entry, "usage"));
    const char* value = qxerr::json::findMember(entry, "value");
    const bool mayFollow = channelMayFollow;
    // Cleared for each entry, so any entry in between, even one of an unrelated usage, cuts a
    // channel name off from the attribute.
    channelMayFollow = false;
    if (usage == "kUsageTypeChannelName" && mayFollow) {
        // The list cannot be empty here: mayFollow is true only when the previous entry added an
        // attribute.
        names.attributes.back().channelName = std::string(textAt(value));
        return;
    }
    if (!isNamingUsage(usage) || value == nullptr)
        return;
    qxerr::json::ValueDescriptor number;
    std::uint32_t id = 0;
    if (qxerr::json::parseValue(value, &number) && qxerr::json::numberToUInt32(number, &id)) {
        names.attributes.push_back({id, ""});
        channelMayFollow = true;
    } else {
        // A value that does not convert to a 32-bit identifier counts as a property, which makes
        // namesOnly answer false.
        names.namesAProperty = true;
    }
}

}  // namespace

RefusalNames refusalNames(const qxerr::Status& refusal) {
    RefusalNames names;
    const char* info = qxerr::json::findMember(refusal.detailText(), "translator_info");
    const char* list = info ? qxerr::json::findMember(info, "ordered_data") : nullptr;
    bool channelMayFollow = false;
    // parseValue is called without a descriptor just to find the end of the entry, from where
    // nextElement goes on.
    for (const char* entry = qxerr::json::firstElement(list); entry;
         entry = qxerr::json::nextElement(qxerr::json::parseValue(entry, nullptr))) {
        addEntry(entry, names, channelMayFollow);
    }
    return names;
}

bool namesOnly(const qxerr::Status& refusal, const std::vector<AttributeIdentity>& written) {
    const RefusalNames named = refusalNames(refusal);
    const auto isWritten = [&](const AttributeIdentity& one) {
        return std::ranges::any_of(written, [&](const AttributeIdentity& write) {
            // With a write of id 5 on channel "0", a refusal naming 5 without a channel matches,
            // while 5 on channel "1" does not.
            return write.id == one.id && (one.channelName.empty() || write.channelName == one.channelName);
        });
    };
    // The check for an empty list is needed because all_of is true for an empty range.
    return !named.namesAProperty && !named.attributes.empty() &&
           std::ranges::all_of(named.attributes, isWritten);
}

void throwForAttribute(std::int32_t code, const qxerr::ErrorSite& site, const AttributeIdentity& identity,
                       const char* comment) {
    qxerr::throwError(code, site, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity);
        if (comment)
            elaboration.addComment(comment);
    });
}

}  // namespace qxVelmarQXFgenPlugin
