// Exported utilities without a session: string tables, range checks, booleans, ViReal64 kinds.
#include <cmath>
#include <limits>

#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

struct SpecialValue {
    ViInt32 type;
    ViReal64 value;
};

// Static storage lets Ivi_GetPtrToSpecialViReal64Value hand out addresses into this table that
// outlive the call. Entries are looked up by type, because a NaN never compares equal, not even to
// itself.
const SpecialValue kSpecialValues[] = {
    {IVI_VAL_TYPE_NAN, std::numeric_limits<ViReal64>::quiet_NaN()},
    {IVI_VAL_TYPE_PINF, std::numeric_limits<ViReal64>::infinity()},
    {IVI_VAL_TYPE_NINF, -std::numeric_limits<ViReal64>::infinity()},
};

}  // namespace

extern "C" {

ViStatus Ivi_GetStringFromTable(const IviStringValueTableEntry table[], ViInt32 value,
                                ViConstString* string) {
    return runCall(CallInfo{"Ivi_GetStringFromTable"}, [&]() -> ViStatus {
        if (table == nullptr || string == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // The table must end with an entry whose string is null; its length is not known
        // otherwise. When two entries share a value, the first one wins.
        for (auto* entry = table; entry->string; ++entry) {
            if (entry->value == value)
                return storeOutput<ViConstString>(string, entry->string);
        }
        return IVI_ERROR_INVALID_VALUE;
    });
}

ViStatus Ivi_GetValueFromTable(const IviStringValueTableEntry table[], ViConstString string, ViInt32* value) {
    return runCall(CallInfo{"Ivi_GetValueFromTable"}, [&]() -> ViStatus {
        if (table == nullptr || string == nullptr || value == nullptr)
            return IVI_ERROR_NULL_POINTER;
        for (auto* entry = table; entry->string; ++entry) {
            // Compares the characters, not the pointers, and is case-sensitive. The null check
            // above must come first, since a string_view cannot be built from a null pointer.
            if (std::string_view(entry->string) == string)
                return storeOutput(value, entry->value);
        }
        return IVI_ERROR_INVALID_VALUE;
    });
}

ViStatus Ivi_CheckNumericRange(ViReal64 value, ViReal64 min, ViReal64 max, ViStatus errorCode) {
    // Both ends belong to the range, so 5 passes for 1 to 5. A NaN in any of the three fails the
    // comparisons and yields errorCode, as does min above max.
    return runCall(CallInfo{"Ivi_CheckNumericRange"},
                   [&] { return value >= min && value <= max ? VI_SUCCESS : errorCode; });
}

ViStatus Ivi_CheckBooleanRange(ViBoolean value, ViAttr attributeId) {
    return runCall(CallInfo{"Ivi_CheckBooleanRange", VI_NULL, nullptr, attributeId}, [&] {
        // Stricter than Ivi_CoerceBoolean: a value of 2 is rejected here but becomes VI_TRUE
        // there.
        return value == VI_TRUE || value == VI_FALSE ? VI_SUCCESS : IVI_ERROR_INVALID_VALUE;
    });
}

ViStatus Ivi_CoerceBoolean(ViBoolean value, ViBoolean* coercedValue) {
    return runCall(CallInfo{"Ivi_CoerceBoolean"},
                   [&] { return storeOutput(coercedValue, value ? VI_TRUE : VI_FALSE); });
}

ViStatus Ivi_CompareWithPrecision(ViInt32 comparePrecision, ViReal64 a, ViReal64 b, ViInt32* result) {
    return runCall(CallInfo{"Ivi_CompareWithPrecision"}, [&]() -> ViStatus {
        if (comparePrecision < 0)
            return IVI_ERROR_INVALID_PARAMETER;
        return storeOutput(result, compareWithPrecision(comparePrecision, a, b));
    });
}

ViStatus Ivi_GetViReal64Type(ViReal64 value, ViInt32* type) {
    return runCall(CallInfo{"Ivi_GetViReal64Type"}, [&] {
        // Stays in place for every finite value, zero included.
        ViInt32 kind = IVI_VAL_TYPE_NORMAL;
        if (std::isnan(value))
            kind = IVI_VAL_TYPE_NAN;
        if (std::isinf(value))
            kind = value > 0 ? IVI_VAL_TYPE_PINF : IVI_VAL_TYPE_NINF;
        return storeOutput(type, kind);
    });
}

const ViReal64* Ivi_GetPtrToSpecialViReal64Value(ViInt32 type) {
    // The result is a pointer, with no status to carry a failure, so exceptions are stopped here
    // before they can cross the C boundary.
    try {
        recordCall(CallInfo{"Ivi_GetPtrToSpecialViReal64Value"});
    } catch (...) {
        // A call the log could not take changes no answer.
    }
    for (const SpecialValue& special : kSpecialValues) {
        if (special.type == type)
            return &special.value;
    }
    // Reached for IVI_VAL_TYPE_NORMAL too, which has no entry in the table.
    return nullptr;
}

}  // extern "C"
