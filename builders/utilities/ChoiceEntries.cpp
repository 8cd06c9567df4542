/*
 * Builds the entries for a refused double in the same order as the enumeration overload: attribute
 * first, then the refused value, then the allowed list.
 */
#include "builders/utilities/ChoiceEntries.h"

namespace qxVelmarQXFgenPlugin {

qxerr::ElaborationBuilder& appendChoiceEntries(qxerr::ElaborationBuilder& cursor,
                                               const AttributeIdentity& attribute, double value,
                                               const std::vector<double>& allowed) {
    addAttributeElaboration(cursor, attribute).addUsageDouble("kUsageTypeInvalidValue", value);
    return appendFloatListUsage(cursor, {"kUsageTypeValidValues", allowed});
}

}  // namespace qxVelmarQXFgenPlugin
