#pragma once

#include <string_view>

#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/Status.h"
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

// Whether a refusal is that of a limit tying two values: it names the other attribute, or the user's sparse
// marker whose hold the value conflicts with (kUsageTypeConflictingProperty). Such a refusal waits for the
// commit, in an import as after a Set.
inline bool refusesATie(const qxerr::Status& refusal) {
    const std::string_view detail = refusal.detailText();
    return detail.find("\"kUsageTypeConflictingAttr\"") != std::string_view::npos ||
           detail.find("\"kUsageTypeConflictingProperty\"") != std::string_view::npos;
}

}  // namespace qxVelmarQXFgenPlugin
