#include "frameworks/atat/attributes/AttributeElaboration.h"

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

AttributeIdentity identityOf(const iattr::AttributeInfoBaseInterface& attribute) {
    const char* name = attribute.getName();
    return {attribute.getId(), name ? name : ""};
}

qxerr::ElaborationBuilder& addAttributeElaboration(qxerr::ElaborationBuilder& elaboration,
                                                   const AttributeIdentity& identity) {
    elaboration.addUsageUInt32("kUsageTypeAttributeIdentifier", identity.id);
    if (!identity.channelName.empty())
        elaboration.addUsageString("kUsageTypeChannelName", identity.channelName);
    return elaboration;
}

void appendAttributeIdentity(qxerr::Status& failed, const AttributeIdentity& identity) {
    qxerr::ElaborationBuilder elaboration = qxerr::openTranslatorData(failed);
    addAttributeElaboration(elaboration, identity);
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
