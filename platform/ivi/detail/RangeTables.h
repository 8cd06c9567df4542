#pragma once

#include <functional>
#include <vector>

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Value.h"

namespace iviengine {

// One entry of a range table, read from whichever entry array the table uses.
struct RangeEntry {
    ViReal64 lo, hi, coerced;
    ViInt64 lo64, hi64, coerced64;
    bool integer;  // read from the ViInt64 entries
    ViString cmdString;
    ViInt32 cmdValue;

    template <class T>
    T low() const {
        return pick<T>(lo, lo64);
    }
    template <class T>
    T high() const {
        return pick<T>(hi, hi64);
    }
    template <class T>
    T coercedTo() const {
        return pick<T>(coerced, coerced64);
    }

private:
    template <class T>
    T pick(ViReal64 real, ViInt64 whole) const {
        if constexpr (std::is_same_v<T, ViReal64>)
            return integer ? static_cast<ViReal64>(whole) : real;
        else
            return static_cast<T>(integer ? whole : static_cast<ViInt64>(real));
    }
};

// The entries up to the end marker; a table without a known type or an end marker is refused. Copied
// under the lock of the engine-made tables, so an edit on another thread is seen whole or not at all.
ViStatus readRangeTable(IviRangeTablePtr table, std::vector<RangeEntry>& entries);

// The first entry that matches, with its outputs written where the pointers are not null.
template <class T>
ViStatus lookupEntry(IviRangeTablePtr table, const std::function<bool(const RangeEntry&, ViInt32)>& matches,
                     T* discreteOrMinValue, T* maxValue, T* coercedValue, ViInt32* tableIndex,
                     ViString* cmdString, ViInt32* cmdValue);

// Equality of two entry values; ViReal64 within the engine's default precision.
template <class T>
bool sameNumber(T a, T b) {
    if constexpr (std::is_same_v<T, ViReal64>)
        return compareWithPrecision(0, a, b) == 0;
    else
        return a == b;
}

// Whether a value lies in a table (discrete: equals an entry; ranged and coerced: inside an entry).
template <class T>
bool entryHolds(const IviRangeTable& table, const RangeEntry& entry, T value);

// The default check and coerce of a value against a table (none: every value passes unchanged).
ViStatus checkWithTable(IviRangeTablePtr table, const Value& value);
ViStatus coerceWithTable(IviRangeTablePtr table, const Value& value, Value& coerced);

// Tables made by Ivi_RangeTableNew: owned by a session, with the command strings copied. Thread-safe.
namespace rangetables {
IviRangeTablePtr create(ViSession owner, ViInt32 entries, ViInt32 type, ViBoolean hasMin, ViBoolean hasMax);
bool release(ViSession owner, IviRangeTablePtr table);
void releaseAll(ViSession owner);
ViStatus setEntry(IviRangeTablePtr table, ViInt32 index, const RangeEntry& entry, ViConstString cmdString);
ViStatus setEnd(IviRangeTablePtr table, ViInt32 index);
}  // namespace rangetables

}  // namespace iviengine
