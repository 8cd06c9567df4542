#include "foundation/qxerr/ErrorCatalogue.h"

#include "foundation/qxerr/ParameterValidation.h"

namespace hedera::parameterValidation {

void throwNullPointer(const char* parameterName) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_NULL_POINTER_ivierrors,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageString("kUsageTypeParameterName", parameterName);
                      });
}

}  // namespace hedera::parameterValidation
