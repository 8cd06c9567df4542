// Exported range-table functions and the engine's default check, coerce and compare callbacks.
#include <algorithm>

#include "platform/ivi/detail/AttributeEngine.h"
#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/detail/RangeTables.h"
#include "platform/ivi/detail/Text.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

// Runs body with the range table of an attribute on a channel.
template <class Fn>
ViStatus withRangeTable(const char* function, ViSession vi, ViConstString channelName, ViAttr id, Fn&& body) {
    // The lookups build on one another: the instance needs the attribute, and the table needs
    // both. The first negative status ends the call without running body. Success does not promise
    // a table, so a body has to cope with null: minMax turns it into IVI_ERROR_NO_RANGE_TABLE,
    // while Ivi_GetAttrRangeTable hands it to the caller.
    return runOnSession(CallInfo{function, vi, channelName, id}, [&](Session& session) -> ViStatus {
        // The shared pointer keeps the attribute alive until body has returned.
        std::shared_ptr<Attribute> attribute;
        std::string instance;
        IviRangeTablePtr table = nullptr;
        if (ViStatus status = findAttribute(session, id, attribute); status < 0)
            return status;
        if (ViStatus status = resolveInstance(session, *attribute, channelName, instance); status < 0)
            return status;
        if (ViStatus status = rangeTableOf(session, *attribute, instance, table); status < 0)
            return status;
        return body(session, *attribute, table);
    });
}

// T is deduced from the value and selects what the Value holds. The verdict, including what a
// missing table means, is left to checkWithTable, whose status is returned as it is.
template <class T>
ViStatus defaultCheck(const char* function, ViSession vi, ViConstString channelName, ViAttr id, T value) {
    return withRangeTable(function, vi, channelName, id, [&](Session&, Attribute&, IviRangeTablePtr table) {
        return checkWithTable(table, Value{value});
    });
}

// T is deduced from both the value and the output pointer, so the exported functions must use the
// same type for the two or they will not compile.
template <class T>
ViStatus defaultCoerce(const char* function, ViSession vi, ViConstString channelName, ViAttr id, T value,
                       T* coercedValue) {
    return withRangeTable(function, vi, channelName, id,
                          [&](Session&, Attribute&, IviRangeTablePtr table) -> ViStatus {
                              // Tested after the lookups, so an unknown attribute is reported
                              // ahead of a null output pointer.
                              if (coercedValue == nullptr)
                                  return IVI_ERROR_NULL_POINTER;
                              Value coerced;
                              const ViStatus status = coerceWithTable(table, Value{value}, coerced);
                              // Warnings are positive and still count as success, so the value is
                              // stored for them too; after an error the caller's variable keeps
                              // its old value. std::get throws if coerceWithTable left a value of
                              // another type, so the coerced value must have the type that was
                              // passed in.
                              if (status >= 0)
                                  *coercedValue = std::get<T>(coerced);
                              return status;
                          });
}

// Finds the outer limits over the whole table, whatever the order of its entries. Ranges 20 to 50
// and 0 to 10 give 0 and 50; the gap between 10 and 20 does not show in the result.
template <class T>
ViStatus minMax(const char* function, ViSession vi, ViConstString channelName, ViAttr id, T* min, T* max,
                ViBoolean* hasMin, ViBoolean* hasMax) {
    return withRangeTable(function, vi, channelName, id,
                          [&](Session&, Attribute&, IviRangeTablePtr table) -> ViStatus {
                              if (table == nullptr)
                                  return IVI_ERROR_NO_RANGE_TABLE;
                              std::vector<RangeEntry> entries;
                              if (ViStatus status = readRangeTable(table, entries); status < 0)
                                  return status;
                              // front() below needs at least one entry, so an empty table is
                              // refused here.
                              if (entries.empty())
                                  return IVI_ERROR_INVALID_RANGE_TABLE;
                              // A discrete entry keeps its value in the low field, and its high
                              // field is ignored. Discrete values 5, 1 and 3 therefore give 1 and
                              // 5, whatever their high fields contain.
                              const bool discrete = table->type == IVI_VAL_DISCRETE;
                              T low = entries.front().low<T>();
                              T high = discrete ? low : entries.front().high<T>();
                              for (const RangeEntry& entry : entries) {
                                  low = std::min(low, entry.low<T>());
                                  high = std::max(high, discrete ? entry.low<T>() : entry.high<T>());
                              }
                              // The four outputs are optional one by one; a null pointer skips
                              // that result.
                              if (min)
                                  *min = low;
                              if (max)
                                  *max = high;
                              // The flags are copied from the table and not worked out from the
                              // entries. The minimum and maximum are stored even when the flag
                              // says there is none, so a caller must look at both.
                              if (hasMin)
                                  *hasMin = table->hasMin;
                              if (hasMax)
                                  *hasMax = table->hasMax;
                              return VI_SUCCESS;
                          });
}

// The command text travels beside the entry, whose own cmdString the callers leave null, so that
// rangetables::setEntry deals with the string itself.
ViStatus setEntry(const char* function, IviRangeTablePtr table, ViInt32 index, const RangeEntry& entry,
                  ViConstString cmdString) {
    return runCall(CallInfo{function}, [&] { return rangetables::setEntry(table, index, entry, cmdString); });
}

// Shared body of the exported lookups: m decides whether an entry matches, from its contents or
// its position. The lookups pass nullptr for an output their signature does not offer. No session
// is involved, so the call goes through runCall and not withRangeTable.
template <class T>
ViStatus lookup(const char* function, IviRangeTablePtr table,
                const std::function<bool(const RangeEntry&, ViInt32)>& m, T* discreteOrMinValue, T* maxValue,
                T* coercedValue, ViInt32* tableIndex, ViString* cmdString, ViInt32* cmdValue) {
    return runCall(CallInfo{function}, [&] {
        return lookupEntry<T>(table, m, discreteOrMinValue, maxValue, coercedValue, tableIndex, cmdString,
                              cmdValue);
    });
}

// A null on either side is no match, so a null search string does not find entries that have no
// command. Case is ignored: "volt" finds "VOLT".
bool sameCommand(const RangeEntry& entry, ViConstString cmdString) {
    return cmdString && entry.cmdString && equalsIgnoringCase(entry.cmdString, cmdString);
}

}  // namespace

extern "C" {

// The type of value picks the instantiation of defaultCheck, so the three exported check callbacks
// differ in that type and in the name they report.
ViStatus Ivi_DefaultCheckCallbackViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                         ViInt32 value) {
    return defaultCheck("Ivi_DefaultCheckCallbackViInt32", vi, channelName, attributeId, value);
}
ViStatus Ivi_DefaultCheckCallbackViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                         ViInt64 value) {
    return defaultCheck("Ivi_DefaultCheckCallbackViInt64", vi, channelName, attributeId, value);
}
ViStatus Ivi_DefaultCheckCallbackViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViReal64 value) {
    return defaultCheck("Ivi_DefaultCheckCallbackViReal64", vi, channelName, attributeId, value);
}
// The coerced value goes to *coercedValue and the return value is the status alone, so a caller
// must not read the output after a negative status.
ViStatus Ivi_DefaultCoerceCallbackViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32 value, ViInt32* coercedValue) {
    return defaultCoerce("Ivi_DefaultCoerceCallbackViInt32", vi, channelName, attributeId, value,
                         coercedValue);
}
ViStatus Ivi_DefaultCoerceCallbackViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt64 value, ViInt64* coercedValue) {
    return defaultCoerce("Ivi_DefaultCoerceCallbackViInt64", vi, channelName, attributeId, value,
                         coercedValue);
}
ViStatus Ivi_DefaultCoerceCallbackViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViReal64 value, ViReal64* coercedValue) {
    return defaultCoerce("Ivi_DefaultCoerceCallbackViReal64", vi, channelName, attributeId, value,
                         coercedValue);
}

// Uses the attribute's compare precision and no range table. The outcome goes to *result, while
// the returned status says whether the comparison could be made; the channel name goes into the
// call information and does not affect the outcome.
ViStatus Ivi_DefaultCompareCallbackViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViReal64 coercedNewValue, ViReal64 cacheValue, ViInt32* result) {
    return runOnSession(
        CallInfo{"Ivi_DefaultCompareCallbackViReal64", vi, channelName, attributeId},
        [&](Session& session) -> ViStatus {
            std::shared_ptr<Attribute> attribute;
            if (result == nullptr)
                return IVI_ERROR_NULL_POINTER;
            // The attribute is looked up together with its type, since the comparison is one of
            // ViReal64 values.
            if (ViStatus s = findTyped(session, attributeId, IVI_VAL_REAL64, attribute); s < 0) {
                return s;
            }
            *result = compareWithPrecision(attribute->comparePrecision, coercedNewValue, cacheValue);
            return VI_SUCCESS;
        });
}

// Reduces a nonzero value to VI_TRUE, so 5 becomes VI_TRUE and 0 stays VI_FALSE. The attribute is
// not looked up, so an unknown id is not noticed in this body.
ViStatus Ivi_DefaultCoerceCallbackViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViBoolean value, ViBoolean* coercedValue) {
    return runOnSession(CallInfo{"Ivi_DefaultCoerceCallbackViBoolean", vi, channelName, attributeId},
                        [&](Session&) { return storeOutput(coercedValue, value ? VI_TRUE : VI_FALSE); });
}

// The type of min and max selects how minMax reads the entries, so for a given attribute the
// variant should be the one that matches its type.
ViStatus Ivi_GetAttrMinMaxViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId, ViInt32* min,
                                  ViInt32* max, ViBoolean* hasMin, ViBoolean* hasMax) {
    return minMax("Ivi_GetAttrMinMaxViInt32", vi, channelName, attributeId, min, max, hasMin, hasMax);
}
ViStatus Ivi_GetAttrMinMaxViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId, ViInt64* min,
                                  ViInt64* max, ViBoolean* hasMin, ViBoolean* hasMax) {
    return minMax("Ivi_GetAttrMinMaxViInt64", vi, channelName, attributeId, min, max, hasMin, hasMax);
}
ViStatus Ivi_GetAttrMinMaxViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId, ViReal64* min,
                                   ViReal64* max, ViBoolean* hasMin, ViBoolean* hasMax) {
    return minMax("Ivi_GetAttrMinMaxViReal64", vi, channelName, attributeId, min, max, hasMin, hasMax);
}

// Gives out the pointer to the table itself and not a copy, so a later change to the table shows
// through it, and it must not be used once the table has been freed.
ViStatus Ivi_GetAttrRangeTable(ViSession vi, ViConstString channelName, ViAttr attributeId,
                               IviRangeTablePtr* rangeTable) {
    return withRangeTable(
        "Ivi_GetAttrRangeTable", vi, channelName, attributeId,
        [&](Session&, Attribute&, IviRangeTablePtr table) { return storeOutput(rangeTable, table); });
}

// Reads the pointer stored in the attribute directly. Ivi_GetAttrRangeTable instead resolves a
// channel and asks rangeTableOf, so the two need not return the same table.
ViStatus Ivi_GetStoredRangeTablePtr(ViSession vi, ViAttr attributeId, IviRangeTablePtr* rangeTable) {
    return runOnSession(CallInfo{"Ivi_GetStoredRangeTablePtr", vi, nullptr, attributeId},
                        [&](Session& session) -> ViStatus {
                            std::shared_ptr<Attribute> attribute;
                            if (ViStatus s = findAttribute(session, attributeId, attribute); s < 0)
                                return s;
                            return storeOutput(rangeTable, attribute->rangeTable);
                        });
}

ViStatus Ivi_SetStoredRangeTablePtr(ViSession vi, ViAttr attributeId, IviRangeTablePtr rangeTable) {
    return runOnSession(CallInfo{"Ivi_SetStoredRangeTablePtr", vi, nullptr, attributeId},
                        [&](Session& session) -> ViStatus {
                            std::shared_ptr<Attribute> attribute;
                            if (ViStatus s = findAttribute(session, attributeId, attribute); s < 0)
                                return s;
                            // The pointer alone is stored; the entries are neither copied nor
                            // validated. Null is accepted and leaves the attribute without a
                            // stored table. The table has to stay alive for as long as the
                            // attribute refers to it.
                            attribute->rangeTable = rangeTable;
                            return VI_SUCCESS;
                        });
}

ViStatus Ivi_ValidateRangeTable(IviRangeTablePtr rangeTable) {
    return runCall(CallInfo{"Ivi_ValidateRangeTable"}, [&]() -> ViStatus {
        std::vector<RangeEntry> entries;
        // Reading the entries comes first, and a failure ends the call before rangeTable->type is
        // looked at.
        if (ViStatus status = readRangeTable(rangeTable, entries); status < 0)
            return status;
        // The upper bound of a discrete entry has no meaning, so its order is not checked: a value
        // of 5 with a maximum of 0 is accepted.
        if (rangeTable->type == IVI_VAL_DISCRETE)
            return VI_SUCCESS;
        // Integer entries are compared as 64-bit integers because ViReal64 cannot tell large
        // neighbours such as 2^53 and 2^53 + 1 apart. Equal bounds are valid, and a NaN bound
        // fails the test. A table without entries passes, although minMax refuses to work with
        // one.
        const bool ordered = std::all_of(entries.begin(), entries.end(), [](const RangeEntry& e) {
            return e.integer ? e.lo64 <= e.hi64 : e.lo <= e.hi;
        });
        return ordered ? VI_SUCCESS : IVI_ERROR_INVALID_RANGE_TABLE;
    });
}

// The count comes from reading the table, so the work grows with its length, and a table that
// cannot be read gives the read's error in place of a count.
ViStatus Ivi_GetRangeTableNumEntries(IviRangeTablePtr rangeTable, ViInt32* numEntries) {
    return runCall(CallInfo{"Ivi_GetRangeTableNumEntries"}, [&]() -> ViStatus {
        std::vector<RangeEntry> entries;
        if (ViStatus status = readRangeTable(rangeTable, entries); status < 0)
            return status;
        return storeOutput(numEntries, static_cast<ViInt32>(entries.size()));
    });
}

// Defines five lookups for one type, by value, command string, index, command value and coerced
// value. T is both the type and part of the name: ViInt32 gives Ivi_GetViInt32EntryFromValue. The
// last four pass nullptr for the output that repeats their search key. The coerced-value lookup
// compares with low unless the table is of the coerced type, so in a range of 0 to 10 it finds 0
// but not 5. Do not put line comments in the body: the backslashes join its lines, and the comment
// would swallow the rest.
#define IVI_DEFINE_RANGE_LOOKUPS(T)                                                                          \
    ViStatus Ivi_Get##T##EntryFromValue(T value, IviRangeTablePtr rangeTable, T* discreteOrMinValue,         \
                                        T* maxValue, T* coercedValue, ViInt32* tableIndex,                   \
                                        ViString* cmdString, ViInt32* cmdValue) {                            \
        auto holds = [&](const RangeEntry& entry, ViInt32) {                                                 \
            return entryHolds<T>(*rangeTable, entry, value);                                                 \
        };                                                                                                   \
        return lookup<T>("Ivi_Get" #T "EntryFromValue", rangeTable, holds, discreteOrMinValue, maxValue,     \
                         coercedValue, tableIndex, cmdString, cmdValue);                                     \
    }                                                                                                        \
    ViStatus Ivi_Get##T##EntryFromString(ViConstString cmdString, IviRangeTablePtr rangeTable,               \
                                         T* discreteOrMinValue, T* maxValue, T* coercedValue,                \
                                         ViInt32* tableIndex, ViInt32* cmdValue) {                           \
        auto same = [&](const RangeEntry& entry, ViInt32) { return sameCommand(entry, cmdString); };         \
        return lookup<T>("Ivi_Get" #T "EntryFromString", rangeTable, same, discreteOrMinValue, maxValue,     \
                         coercedValue, tableIndex, nullptr, cmdValue);                                       \
    }                                                                                                        \
    ViStatus Ivi_Get##T##EntryFromIndex(ViInt32 index, IviRangeTablePtr rangeTable, T* discreteOrMinValue,   \
                                        T* maxValue, T* coercedValue, ViString* cmdString,                   \
                                        ViInt32* cmdValue) {                                                 \
        auto at = [&](const RangeEntry&, ViInt32 position) { return position == index; };                    \
        return lookup<T>("Ivi_Get" #T "EntryFromIndex", rangeTable, at, discreteOrMinValue, maxValue,        \
                         coercedValue, nullptr, cmdString, cmdValue);                                        \
    }                                                                                                        \
    ViStatus Ivi_Get##T##EntryFromCmdValue(ViInt32 cmdValue, IviRangeTablePtr rangeTable,                    \
                                           T* discreteOrMinValue, T* maxValue, T* coercedValue,              \
                                           ViInt32* tableIndex, ViString* cmdString) {                       \
        auto same = [&](const RangeEntry& entry, ViInt32) { return entry.cmdValue == cmdValue; };            \
        return lookup<T>("Ivi_Get" #T "EntryFromCmdValue", rangeTable, same, discreteOrMinValue, maxValue,   \
                         coercedValue, tableIndex, cmdString, nullptr);                                      \
    }                                                                                                        \
    ViStatus Ivi_Get##T##EntryFromCoercedVal(T coercedValue, IviRangeTablePtr rangeTable,                    \
                                             T* discreteOrMinValue, T* maxValue, ViInt32* tableIndex,        \
                                             ViString* cmdString, ViInt32* cmdValue) {                       \
        auto same = [&](const RangeEntry& entry, ViInt32) {                                                  \
            const T entryValue =                                                                             \
                rangeTable->type == IVI_VAL_COERCED ? entry.coercedTo<T>() : entry.low<T>();                 \
            return sameNumber(entryValue, coercedValue);                                                     \
        };                                                                                                   \
        return lookup<T>("Ivi_Get" #T "EntryFromCoercedVal", rangeTable, same, discreteOrMinValue, maxValue, \
                         nullptr, tableIndex, cmdString, cmdValue);                                          \
    }
// Expanded inside the extern "C" block so that the generated functions get C linkage like the
// others. The macro is removed right after its last use.
IVI_DEFINE_RANGE_LOOKUPS(ViInt32)
IVI_DEFINE_RANGE_LOOKUPS(ViInt64)
IVI_DEFINE_RANGE_LOOKUPS(ViReal64)
#undef IVI_DEFINE_RANGE_LOOKUPS

ViStatus Ivi_RangeTableNew(ViSession vi, ViInt32 numberOfEntries, ViInt32 typeOfTable, ViBoolean hasMin,
                           ViBoolean hasMax, IviRangeTablePtr* rangeTable) {
    return runOnSession(CallInfo{"Ivi_RangeTableNew", vi}, [&](Session& session) -> ViStatus {
        if (rangeTable == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // Testing the type by its two ends relies on the table type constants being consecutive
        // from IVI_VAL_DISCRETE to IVI_VAL_COERCED. Zero entries are allowed; a negative number is
        // not.
        if (numberOfEntries < 0 || typeOfTable < IVI_VAL_DISCRETE || typeOfTable > IVI_VAL_COERCED) {
            return IVI_ERROR_INVALID_PARAMETER;
        }
        *rangeTable = rangetables::create(session.handle, numberOfEntries, typeOfTable, hasMin, hasMax);
        return VI_SUCCESS;
    });
}

// The last parameter is unnamed and has no effect.
ViStatus Ivi_RangeTableFree(ViSession vi, IviRangeTablePtr rangeTable, ViBoolean) {
    return runOnSession(CallInfo{"Ivi_RangeTableFree", vi}, [&](Session& session) -> ViStatus {
        // The table is released under this session's handle, the one it was created with in
        // Ivi_RangeTableNew. If that fails, the attributes are left as they are.
        if (!rangetables::release(session.handle, rangeTable))
            return IVI_ERROR_UNKNOWN_MEMORY_PTR;
        // Several attributes may share one table, so the whole set is searched and those that
        // stored this pointer lose it; otherwise they would refer to freed memory. The pointer is
        // compared and not dereferenced, since the table is already gone. Attributes of other
        // sessions are not visited.
        for (const auto& attribute : session.attributes.all()) {
            if (attribute->rangeTable == rangeTable)
                attribute->rangeTable = nullptr;
        }
        return VI_SUCCESS;
    });
}

ViStatus Ivi_SetRangeTableEntry(IviRangeTablePtr rangeTable, ViInt32 index, ViReal64 discreteOrMinValue,
                                ViReal64 maxValue, ViReal64 coercedValue, ViConstString cmdString,
                                ViInt32 cmdValue) {
    // The fields are filled by position: three ViReal64 values, three ViInt64 values, the integer
    // flag, the command string and the command value. A field added to RangeEntry or moved within
    // it has to be followed here and in the ViInt64 variant.
    const RangeEntry entry{discreteOrMinValue, maxValue, coercedValue, 0, 0, 0, false, nullptr, cmdValue};
    return setEntry("Ivi_SetRangeTableEntry", rangeTable, index, entry, cmdString);
}

ViStatus Ivi_SetRangeTableEntryViInt64(IviRangeTablePtr rangeTable, ViInt32 index, ViInt64 discreteOrMinValue,
                                       ViInt64 maxValue, ViInt64 coercedValue, ViConstString cmdString,
                                       ViInt32 cmdValue) {
    // The values go into the 64-bit fields and the flag is true, so they are not rounded through
    // ViReal64: 2^53 + 1 is passed on exactly.
    const RangeEntry entry{0, 0, 0, discreteOrMinValue, maxValue, coercedValue, true, nullptr, cmdValue};
    return setEntry("Ivi_SetRangeTableEntryViInt64", rangeTable, index, entry, cmdString);
}

// The index is not checked here; rangetables::setEnd judges it, and its status is returned.
ViStatus Ivi_SetRangeTableEnd(IviRangeTablePtr rangeTable, ViInt32 index) {
    return runCall(CallInfo{"Ivi_SetRangeTableEnd"}, [&] { return rangetables::setEnd(rangeTable, index); });
}

}  // extern "C"
