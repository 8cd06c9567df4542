/*
 * Refuses bad arguments by throwing catalogue errors whose elaboration carries the parameter name,
 * the offending value or both. Each check returns normally for a good argument, so callers can run
 * them in sequence before doing any work.
 */
#include "foundation/qxerr/ErrorCatalogue.h"

#include "foundation/qxerr/ParameterValidation.h"

namespace hedera::parameterValidation {

void throwNullPointer(const char* parameterName) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_NULL_POINTER_ivierrors,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageString("kUsageTypeParameterName", parameterName);
                      });
}

// Zero passes; -1 is thrown with both the name and the value -1.
void throwIfNegativeSize(std::int64_t size, const char* parameterName) {
    if (size < 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_PARAMETER,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageString("kUsageTypeParameterName", parameterName)
                                  .addUsageInt64("kUsageTypeInvalidValue", size);
                          });
    }
}

// Takes no parameter name, so the error identifies the argument by its value alone.
void throwIfNegativeCount(std::int64_t count) {
    if (count < 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageInt64("kUsageTypeInvalidValue", count);
                          });
    }
}

// The argument is unsigned, so a caller's -1 arrives as 65535 and is refused like 2. The error
// lists 0 and 1 as the valid values.
bool checkedFlag(unsigned short flag, const char* parameterName) {
    if (flag > 1) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addUsageString("kUsageTypeParameterName", parameterName)
                .addUsageUInt32("kUsageTypeInvalidValue", flag)
                .addUsageInt32Array("kUsageTypeValidValues", {0, 1});
        });
    }
    return flag == 1;
}

}  // namespace hedera::parameterValidation
