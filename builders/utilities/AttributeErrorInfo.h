#pragma once

#include "foundation/qxerr/ElaborationBuilder.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/midt/accessors/AttributeErrorInfoAccessor.h"

namespace qxVelmarQXFgenPlugin {

// The identity of the attribute behind any of the four attribute accessors.
template <typename T>
AttributeIdentity identityOf(const midt::AttributeErrorInfoAccessor<T>& accessor) {
    return identityOf(accessor.getAttribute());
}

// Appends kUsageTypeAttributeIdentifier and, for a channel attribute only, kUsageTypeChannelName.
template <typename T>
qxerr::ElaborationBuilder& appendAttributeErrorInfo(qxerr::ElaborationBuilder& cursor,
                                                    const midt::AttributeErrorInfoAccessor<T>& accessor) {
    return addAttributeElaboration(cursor, identityOf(accessor));
}

}  // namespace qxVelmarQXFgenPlugin
