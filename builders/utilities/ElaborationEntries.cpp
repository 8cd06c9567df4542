/*
 * Passes each plain usage entry to the builder call for its type and returns that call's cursor.
 * The list entries hold references to the caller's vectors, so an entry must not outlive the list
 * it names.
 */
#include "builders/utilities/ElaborationEntries.h"

namespace qxVelmarQXFgenPlugin {

qxerr::ElaborationBuilder& appendBoolUsage(qxerr::ElaborationBuilder& cursor, const BoolUsage& entry) {
    return cursor.addUsageBool(entry.usage, entry.value);
}

qxerr::ElaborationBuilder& appendFloatListUsage(qxerr::ElaborationBuilder& cursor,
                                                const FloatListUsage& entry) {
    return cursor.addUsageDoubleArray(entry.usage, entry.values);
}

qxerr::ElaborationBuilder& appendStringListUsage(qxerr::ElaborationBuilder& cursor,
                                                 const StringListUsage& entry) {
    return cursor.addUsageStringArray(entry.usage, entry.values);
}

}  // namespace qxVelmarQXFgenPlugin
