#include "foundation/qxerr/ParameterValidation.h"

namespace hedera::parameterValidation {

void throwNullPointer(const char* parameterName) {
    QXERR_THROW(ivierrors::ERR_NULL_POINTER, "ivierrors::ERR_NULL_POINTER",
                [&](qxerr::ElaborationBuilder& elaboration) {
                    elaboration.addUsageString("kUsageTypeParameterName", parameterName);
                });
}

}  // namespace hedera::parameterValidation
