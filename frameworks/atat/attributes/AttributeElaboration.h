#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxerr/Status.h"
#include "frameworks/iattr/AttributeInfoBaseInterface.h"

namespace qxVelmarQXFgenPlugin {

// The identity of one attribute in error elaborations.
struct AttributeIdentity {
    std::uint32_t id = 0;
    std::string channelName;  // "" for a device-wide attribute
};

AttributeIdentity identityOf(const iattr::AttributeInfoBaseInterface& attribute);

// Appends kUsageTypeAttributeIdentifier and, for a channel attribute only, kUsageTypeChannelName.
qxerr::ElaborationBuilder& addAttributeElaboration(qxerr::ElaborationBuilder& elaboration,
                                                   const AttributeIdentity& identity);

// Appends the identity behind the entries an error already carries.
void appendAttributeIdentity(qxerr::Status& failed, const AttributeIdentity& identity);

// What a refusal names, from the typed entries of its elaboration: each attribute (its own, the affected
// and the conflicting ones) with the channel given beside it ("" where none is), and whether it also names
// a property that is no attribute (a sparse marker that holds a value).
struct RefusalNames {
    std::vector<AttributeIdentity> attributes;
    bool namesAProperty = false;
};
RefusalNames refusalNames(const qxerr::Status& refusal);

// Whether the refusal names some of the attributes written and nothing else (one named without a channel
// stands for the attribute on any name; no property): a refusal of what the writes gave alone, which nothing
// they left as it was ties. A refusal that names nothing is not known to be theirs.
bool namesOnly(const qxerr::Status& refusal, const std::vector<AttributeIdentity>& written);

// Raises `code` from `site` for the attribute, with its identity and then the comment when one is given.
[[noreturn]] void throwForAttribute(std::int32_t code, const qxerr::ErrorSite& site,
                                    const AttributeIdentity& identity, const char* comment = nullptr);

}  // namespace qxVelmarQXFgenPlugin
