/*
 * Accepts the two known byte orders silently and raises for anything else, at the site the caller
 * passes, so each caller's error keeps its own origin.
 */
#include "qxFgenImportExport/SampleFileByteOrder.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxFgenImportExport {

void checkSampleFileByteOrder(std::optional<std::int32_t> byteOrder, const qxerr::ErrorSite& site) {
    // An empty optional equals neither number, so a missing order is refused like a wrong one.
    if (byteOrder == 0 || byteOrder == 1)
        return;
    qxerr::throwError(qxerr::catalogue::ERR_INVALID_VALUE.code, site,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageUInt64Array("kUsageTypeSupportedValues", {1, 0})
                              .addEmpty()
                              .addEmpty()
                              .addElaboration("QXFGEN_elaboration_InvalidByteOrderVal");
                          // A missing order has no value to report.
                          if (byteOrder)
                              elaboration.addUsageInt32("kUsageTypeInvalidValue", *byteOrder);
                      });
}

}  // namespace qxFgenImportExport
