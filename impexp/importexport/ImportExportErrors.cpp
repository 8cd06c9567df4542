/*
 * Raises errors shared by several callers. Each function passes on the caller's site, so the
 * status points to where the problem was found, and adds one detail to the elaboration.
 */
#include "impexp/importexport/ImportExportErrors.h"

#include "foundation/qxerr/Exception.h"

namespace impexp::detail {

void throwInvalidAttribute(ViAttr id, const qxerr::ErrorSite& site) {
    qxerr::throwError(kErrorInvalidAttribute, site, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt32("kUsageTypeAttributeId", id);
    });
}

void throwSoftwareFault(const char* comment, const qxerr::ErrorSite& site) {
    qxerr::throwError(qxzyl::kErrorSoftwareFault, site,
                      [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(comment); });
}

}  // namespace impexp::detail
