/*
 * Reads, checks and edits range tables, whether made here or elsewhere. readRangeTable() copies
 * the entry array in use into RangeEntry items, and checks, coercions and lookups work on that
 * copy, with the first matching entry deciding. The rangetables functions keep their tables in a
 * process-wide store, keyed by the address handed out and tagged with the owning session. The
 * store's mutex is held both while a table is edited and while it is copied.
 */
#include "platform/ivi/detail/RangeTables.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ivi/detail/ProcessLifetime.h"

namespace iviengine {
namespace {

// A table without an end marker within this many entries is taken as broken.
constexpr std::size_t kMaxEntries = 1u << 20;

// Compares addresses, not characters, so a command string cannot end a table by its text.
bool isEnd(ViString cmdString) {
    return cmdString == IVI_RANGE_TABLE_END_STRING;
}

// The fields of the other number kind are zeroed; the `integer` flag tells RangeEntry which set to
// read.
RangeEntry entryOf(const IviRangeTableEntry& e) {
    return RangeEntry{e.discreteOrMinValue, e.maxValue, e.coercedValue, 0, 0, 0, false,
                      e.cmdString,          e.cmdValue};
}

RangeEntry entryOf(const IviRangeTableEntryViInt64& e) {
    return RangeEntry{0,    0,           0,         e.discreteOrMinValue, e.maxValue, e.coercedValue,
                      true, e.cmdString, e.cmdValue};
}

template <class Entry>
ViStatus readEntries(const Entry* first, std::vector<RangeEntry>& entries) {
    // The limit keeps a missing end marker from sending the loop on without end. Entries read
    // before the limit remain in the vector, so the status must be looked at first.
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        if (isEnd(first[i].cmdString))
            return VI_SUCCESS;
        entries.push_back(entryOf(first[i]));
    }
    return IVI_ERROR_INVALID_RANGE_TABLE;
}

template <class T>
ViStatus checkTyped(IviRangeTablePtr table, T value) {
    std::vector<RangeEntry> entries;
    if (ViStatus status = readRangeTable(table, entries); status < 0)
        return status;
    // One entry holding the value is enough; a value that falls in a gap between entries is
    // refused. Coerced tables are tested the same way, without coercing.
    for (const RangeEntry& entry : entries) {
        if (entryHolds(*table, entry, value))
            return VI_SUCCESS;
    }
    return IVI_ERROR_INVALID_VALUE;
}

template <class T>
ViStatus coerceTyped(IviRangeTablePtr table, T value, Value& coerced) {
    std::vector<RangeEntry> entries;
    if (ViStatus status = readRangeTable(table, entries); status < 0)
        return status;
    coerced = value;
    // Discrete and ranged tables hand the value back unchanged, even if no entry holds it; finding
    // that out is left to the check.
    if (table->type != IVI_VAL_COERCED)
        return VI_SUCCESS;
    // With entries 0 to 1 giving 1 and 1 to 10 giving 10, the value 1 lies in both and becomes 1,
    // because the first entry wins. 11 lies in neither and is refused.
    for (const RangeEntry& entry : entries) {
        if (entryHolds(*table, entry, value)) {
            coerced = entry.coercedTo<T>();
            return VI_SUCCESS;
        }
    }
    return IVI_ERROR_INVALID_VALUE;
}

// `table` points into the two entry vectors, and the entries point into cmdStrings. None of the
// three vectors may be resized after create(), or pointers already handed out would dangle.
struct OwnedTable {
    ViSession owner;
    IviRangeTable table{};
    std::vector<IviRangeTableEntry> entries;
    std::vector<IviRangeTableEntryViInt64> entries64;
    std::vector<std::string> cmdStrings;
};

struct Store {
    std::mutex mutex;
    std::map<IviRangeTablePtr, std::unique_ptr<OwnedTable>> tables;
};

Store& store() {
    return processLifetime<Store>();
}

}  // namespace

ViStatus readRangeTable(IviRangeTablePtr table, std::vector<RangeEntry>& entries) {
    entries.clear();
    if (table == nullptr)
        return IVI_ERROR_NULL_POINTER;
    // An engine-made table may be edited on another thread, which happens under the same lock.
    std::lock_guard guard(store().mutex);
    if (table->type < IVI_VAL_DISCRETE || table->type > IVI_VAL_COERCED)
        return IVI_ERROR_INVALID_RANGE_TABLE;
    // The ViInt64 array takes precedence when both are set.
    if (table->rangeValuesViInt64)
        return readEntries(table->rangeValuesViInt64, entries);
    if (table->rangeValues)
        return readEntries(table->rangeValues, entries);
    return IVI_ERROR_INVALID_RANGE_TABLE;
}

template <class T>
bool entryHolds(const IviRangeTable& table, const RangeEntry& entry, T value) {
    // ViReal64 values match within a tolerance here, whereas the range test below compares exactly
    // and includes both ends.
    if (table.type == IVI_VAL_DISCRETE)
        return sameNumber(value, entry.low<T>());
    // Bounds are converted to T first. For a ViInt32 value, a real upper bound of 2.9 is cut to 2,
    // so 3 lies outside.
    return entry.low<T>() <= value && value <= entry.high<T>();
}

template <class T>
ViStatus lookupEntry(IviRangeTablePtr table, const std::function<bool(const RangeEntry&, ViInt32)>& matches,
                     T* discreteOrMinValue, T* maxValue, T* coercedValue, ViInt32* tableIndex,
                     ViString* cmdString, ViInt32* cmdValue) {
    // The copy is complete and the store's lock released before `matches` runs, so the callback
    // may itself use the table functions. Outputs are left untouched when nothing matches.
    std::vector<RangeEntry> entries;
    if (ViStatus status = readRangeTable(table, entries); status < 0)
        return status;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RangeEntry& entry = entries[i];
        if (!matches(entry, static_cast<ViInt32>(i)))
            continue;
        if (discreteOrMinValue)
            *discreteOrMinValue = entry.low<T>();
        if (maxValue)
            *maxValue = entry.high<T>();
        if (coercedValue)
            *coercedValue = entry.coercedTo<T>();
        if (tableIndex)
            *tableIndex = static_cast<ViInt32>(i);
        // This is the table's own pointer, not a copy of the text: for an engine-made table it is
        // good only until that entry is set again or the table is released.
        if (cmdString)
            *cmdString = entry.cmdString;
        if (cmdValue)
            *cmdValue = entry.cmdValue;
        return VI_SUCCESS;
    }
    return IVI_ERROR_INVALID_VALUE;
}

#define IVI_RANGE_INSTANTIATE(T)                                                                         \
    template bool entryHolds<T>(const IviRangeTable&, const RangeEntry&, T);                             \
    template ViStatus lookupEntry<T>(IviRangeTablePtr,                                                   \
                                     const std::function<bool(const RangeEntry&, ViInt32)>&, T*, T*, T*, \
                                     ViInt32*, ViString*, ViInt32*);
// The template bodies live in this source file, so a further value type needs its own line here or
// its callers will not link.
IVI_RANGE_INSTANTIATE(ViInt32)
IVI_RANGE_INSTANTIATE(ViInt64)
IVI_RANGE_INSTANTIATE(ViReal64)
#undef IVI_RANGE_INSTANTIATE

ViStatus checkWithTable(IviRangeTablePtr table, const Value& value) {
    // Without a table a value of whatever type passes, including those the type tests below would
    // refuse.
    if (table == nullptr)
        return VI_SUCCESS;
    if (const auto* v = std::get_if<ViInt32>(&value))
        return checkTyped(table, *v);
    if (const auto* v = std::get_if<ViInt64>(&value))
        return checkTyped(table, *v);
    if (const auto* v = std::get_if<ViReal64>(&value))
        return checkTyped(table, *v);
    return IVI_ERROR_TYPES_DO_NOT_MATCH;
}

ViStatus coerceWithTable(IviRangeTablePtr table, const Value& value, Value& coerced) {
    coerced = value;
    if (table == nullptr)
        return VI_SUCCESS;
    if (const auto* v = std::get_if<ViInt32>(&value))
        return coerceTyped(table, *v, coerced);
    if (const auto* v = std::get_if<ViInt64>(&value))
        return coerceTyped(table, *v, coerced);
    if (const auto* v = std::get_if<ViReal64>(&value))
        return coerceTyped(table, *v, coerced);
    return IVI_ERROR_TYPES_DO_NOT_MATCH;
}

namespace rangetables {

IviRangeTablePtr create(ViSession owner, ViInt32 entries, ViInt32 type, ViBoolean hasMin, ViBoolean hasMax) {
    auto owned = std::make_unique<OwnedTable>();
    // One slot more than asked for, to hold the end marker: 3 entries make 4 slots, with 0 to 2
    // for values and 3 for the marker.
    const auto size = static_cast<std::size_t>(entries) + 1;
    owned->owner = owner;
    owned->entries.resize(size);
    owned->entries64.resize(size);
    owned->cmdStrings.resize(size);
    owned->entries.back().cmdString = IVI_RANGE_TABLE_END_STRING;
    owned->entries64.back().cmdString = IVI_RANGE_TABLE_END_STRING;
    // The table starts out on the real-valued array; the first integer entry given to setEntry()
    // switches it over.
    owned->table = IviRangeTable{type, hasMin, hasMax, nullptr, owned->entries.data(), nullptr};
    // Taken before the move below. Moving the unique_ptr leaves the object where it is, so this
    // address stays right as key and result.
    IviRangeTablePtr table = &owned->table;
    Store& s = store();
    std::lock_guard guard(s.mutex);
    s.tables.emplace(table, std::move(owned));
    return table;
}

bool release(ViSession owner, IviRangeTablePtr table) {
    Store& s = store();
    std::lock_guard guard(s.mutex);
    auto it = s.tables.find(table);
    // Another session's table is reported like an unknown one and stays in the store.
    if (it == s.tables.end() || it->second->owner != owner)
        return false;
    s.tables.erase(it);
    return true;
}

void releaseAll(ViSession owner) {
    Store& s = store();
    std::lock_guard guard(s.mutex);
    std::erase_if(s.tables, [owner](const auto& item) { return item.second->owner == owner; });
}

namespace {

// Runs `edit` on entry `index` of the table under the store's lock; the index must leave `reservedSlots`
// slots after it. An unknown table or an index out of range changes nothing.
template <class Edit>
ViStatus editEntry(IviRangeTablePtr table, ViInt32 index, std::size_t reservedSlots, Edit edit) {
    Store& s = store();
    std::lock_guard guard(s.mutex);
    auto it = s.tables.find(table);
    if (it == s.tables.end())
        return IVI_ERROR_UNKNOWN_MEMORY_PTR;
    OwnedTable& owned = *it->second;
    // With 4 slots, one reserved slot admits indexes 0 to 2 and none admits 0 to 3. The sign is
    // tested first because a negative index would turn into a huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) + reservedSlots >= owned.entries.size())
        return IVI_ERROR_INVALID_PARAMETER;
    edit(owned, static_cast<std::size_t>(index));
    return VI_SUCCESS;
}

}  // namespace

ViStatus setEntry(IviRangeTablePtr table, ViInt32 index, const RangeEntry& entry, ViConstString cmdString) {
    // The last slot stays the end marker.
    return editEntry(table, index, 1, [&](OwnedTable& owned, std::size_t i) {
        // Copied so that the caller's string need not outlive the call.
        owned.cmdStrings[i] = cmdString ? cmdString : "";
        // A null command string stays null in the entry, so readers can tell it from an empty one.
        const ViString text = cmdString ? owned.cmdStrings[i].data() : nullptr;
        owned.entries[i] = IviRangeTableEntry{entry.lo, entry.hi, entry.coerced, text, entry.cmdValue};
        owned.entries64[i] =
            IviRangeTableEntryViInt64{entry.lo64, entry.hi64, entry.coerced64, text, entry.cmdValue};
        // The readers of the table hold the same lock, so they see it either before or after the swap.
        if (entry.integer) {
            // The switch goes one way: later entries that are not integer do not bring the
            // real-valued array back.
            owned.table.rangeValuesViInt64 = owned.entries64.data();
            owned.table.rangeValues = nullptr;
        }
    });
}

// Shortens a table by putting the marker in an earlier slot: index 1 leaves only entry 0 visible.
// The slots behind it keep their contents, and setting entry 1 again brings them back into view.
ViStatus setEnd(IviRangeTablePtr table, ViInt32 index) {
    return editEntry(table, index, 0, [](OwnedTable& owned, std::size_t i) {
        owned.entries[i].cmdString = IVI_RANGE_TABLE_END_STRING;
        owned.entries64[i].cmdString = IVI_RANGE_TABLE_END_STRING;
    });
}

}  // namespace rangetables

}  // namespace iviengine
