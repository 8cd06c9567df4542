/*
 * Raises the error for a NaN, with the value and a sentence in its detail; being outside the
 * template, it spares NullRange.h the include of Exception.h.
 */
#include "frameworks/atat/ranges/NullRange.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace atat {

void throwNotANumber(std::int32_t errorCode, double value) {
    QXERR_THROW_FORWARDED(errorCode, qxerr::forwarded::errorCode,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageDouble("kUsageTypeInvalidInput", value)
                                  .addComment("The input value is not a number.");
                          });
}

}  // namespace atat
