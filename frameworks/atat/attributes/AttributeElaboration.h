#pragma once

#include <cstdint>
#include <string>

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

// Raises `code` from `site` for the attribute, with its identity and then the comment when one is given.
[[noreturn]] void throwForAttribute(std::int32_t code, const qxerr::ErrorSite& site,
                                    const AttributeIdentity& identity, const char* comment = nullptr);

}  // namespace qxVelmarQXFgenPlugin
