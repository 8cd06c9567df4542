#pragma once

#include "foundation/qxerr/ElaborationBuilder.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/midt/builders/UsageValue.h"

namespace qxVelmarQXFgenPlugin {

// The other attribute of a limit that ties two: a value refused only for the value another attribute holds
// names that attribute (kUsageTypeConflictingAttr) and its value after its own entries, so that the user
// sees which of the two to change. The commit and a check of either attribute raise the refusal from the
// same two values, and so answer alike.
template <typename T>
qxerr::ElaborationBuilder& addTiedAttribute(qxerr::ElaborationBuilder& elaboration,
                                            const AttributeIdentity& tiedTo, T value) {
    elaboration.addUsageUInt32("kUsageTypeConflictingAttr", tiedTo.id);
    midt::addUsageValue(elaboration, "kUsageTypeValue", value, tiedTo.id);
    return elaboration;
}

}  // namespace qxVelmarQXFgenPlugin
