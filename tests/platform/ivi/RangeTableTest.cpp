// Range tables: static and engine-made tables, lookups, the default callbacks on attributes, and the
// numeric utilities.
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {
namespace {

// Exercises range tables and the numeric helpers through the engine's own calls, comparing status
// codes and output values. The two static tables are shared by several tests, which look values up
// in them but do not edit them. Engine-made tables are created for a session, filled entry by
// entry and then handed to lookups or attributes; they are refused once freed. The threaded test
// publishes such tables through an atomic pointer while the main thread is still editing them, so
// there the order of filling, publishing, stopping and joining matters.
IviRangeTableEntry kGainEntries[] = {
    {0.0, 1.0, 0.5, const_cast<ViString>("LOW"), 10},
    {1.0, 10.0, 5.0, const_cast<ViString>("MID"), 20},
    {10.0, 100.0, 50.0, const_cast<ViString>("HIGH"), 30},
    {0, 0, 0, IVI_RANGE_TABLE_END_STRING, 0},
};
// A coerced table accepts a value between an entry's first two numbers and replaces it with the
// third: 7.0 lies in 1.0 to 10.0 and becomes 5.0.
IviRangeTable kGains{IVI_VAL_COERCED, VI_TRUE, VI_TRUE, nullptr, kGainEntries, nullptr};

// Discrete entries carry their value in the first number; the two zeros after it play no part in
// the lookups here.
IviRangeTableEntry kModeEntries[] = {
    {1, 0, 0, const_cast<ViString>("ARB"), 101},
    {2, 0, 0, const_cast<ViString>("SEQ"), 102},
    {0, 0, 0, IVI_RANGE_TABLE_END_STRING, 0},
};
IviRangeTable kModes{IVI_VAL_DISCRETE, VI_TRUE, VI_TRUE, nullptr, kModeEntries, nullptr};

TEST(RangeTables, LookupsFindEntriesByValueTextIndexCommandAndCoercedValue) {
    ViReal64 low = 0, high = 0, coerced = 0;
    ViInt32 index = -1, command = 0;
    ViString text = nullptr;
    ASSERT_EQ(Ivi_GetViReal64EntryFromValue(7.0, &kGains, &low, &high, &coerced, &index, &text, &command),
              VI_SUCCESS);
    EXPECT_EQ(index, 1);
    EXPECT_STREQ(text, "MID");
    EXPECT_EQ(coerced, 5.0);
    // 500.0 lies above the last entry's upper bound of 100.0, so no entry matches.
    EXPECT_EQ(
        Ivi_GetViReal64EntryFromValue(500.0, &kGains, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        IVI_ERROR_INVALID_VALUE);
    // The text search ignores case: "high" finds the entry spelled "HIGH".
    ASSERT_EQ(Ivi_GetViReal64EntryFromString("high", &kGains, &low, nullptr, nullptr, &index, nullptr),
              VI_SUCCESS);
    EXPECT_EQ(index, 2);
    // Outputs the caller does not need may be null; only the ones passed are checked.
    ASSERT_EQ(Ivi_GetViReal64EntryFromIndex(0, &kGains, nullptr, &high, nullptr, &text, &command),
              VI_SUCCESS);
    EXPECT_EQ(high, 1.0);
    EXPECT_EQ(command, 10);
    ASSERT_EQ(Ivi_GetViReal64EntryFromCmdValue(30, &kGains, &low, nullptr, nullptr, nullptr, nullptr),
              VI_SUCCESS);
    EXPECT_EQ(low, 10.0);
    // This searches the third number of each entry, not the range, so 5.0 must hit the middle
    // entry exactly.
    ASSERT_EQ(Ivi_GetViReal64EntryFromCoercedVal(5.0, &kGains, nullptr, nullptr, &index, nullptr, nullptr),
              VI_SUCCESS);
    EXPECT_EQ(index, 1);

    ViInt32 mode = 0;
    ASSERT_EQ(Ivi_GetViInt32EntryFromString("SEQ", &kModes, &mode, nullptr, nullptr, nullptr, &command),
              VI_SUCCESS);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(Ivi_GetViInt32EntryFromValue(3, &kModes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              IVI_ERROR_INVALID_VALUE);
    ViInt32 entries = 0;
    // The end marker is not counted: the array has three elements and the table two entries.
    ASSERT_EQ(Ivi_GetRangeTableNumEntries(&kModes, &entries), VI_SUCCESS);
    EXPECT_EQ(entries, 2);
}

TEST(RangeTables, ValidationRefusesBrokenTables) {
    // The minimum 5 is above the maximum 1, which makes this entry invalid for a ranged table.
    IviRangeTableEntry reversed[] = {{5, 1, 0, nullptr, 0}, {0, 0, 0, IVI_RANGE_TABLE_END_STRING, 0}};
    IviRangeTable ranged{IVI_VAL_RANGED, VI_TRUE, VI_TRUE, nullptr, reversed, nullptr};
    // The entries are valid ones, so the type 7 alone must cause the refusal.
    IviRangeTable unknownType{7, VI_TRUE, VI_TRUE, nullptr, kModeEntries, nullptr};
    IviRangeTable noEntries{IVI_VAL_RANGED, VI_TRUE, VI_TRUE, nullptr, nullptr, nullptr};
    EXPECT_EQ(Ivi_ValidateRangeTable(&kGains), VI_SUCCESS);
    EXPECT_EQ(Ivi_ValidateRangeTable(&ranged), IVI_ERROR_INVALID_RANGE_TABLE);
    EXPECT_EQ(Ivi_ValidateRangeTable(&unknownType), IVI_ERROR_INVALID_RANGE_TABLE);
    EXPECT_EQ(Ivi_ValidateRangeTable(&noEntries), IVI_ERROR_INVALID_RANGE_TABLE);
    EXPECT_EQ(Ivi_ValidateRangeTable(nullptr), IVI_ERROR_NULL_POINTER);
}

TEST(RangeTables, AttributeTablesCheckAndCoerceThroughTheDefaultCallbacks) {
    EngineSession vi;
    DriverModel model;
    ASSERT_EQ(Ivi_AddAttributeViReal64(vi, kSessionAttr, "GAIN", 0.5, 0, nullptr, nullptr, &kGains, 0),
              VI_SUCCESS);
    // 200.0 is beyond the table's top of 100.0, so the set is refused rather than clamped.
    EXPECT_EQ(Ivi_SetAttributeViReal64(vi, "", kSessionAttr, 1, 200.0), IVI_ERROR_INVALID_VALUE);
    // 20.0 falls in 10.0 to 100.0, so the read below gives 50.0, the coerced value and not the one
    // that was set.
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi, "", kSessionAttr, 1, 20.0), VI_SUCCESS);
    ViReal64 value = 0;
    ASSERT_EQ(Ivi_GetAttributeViReal64(vi, "", kSessionAttr, 1, &value), VI_SUCCESS);
    EXPECT_EQ(value, 50.0);
    // Asks what 3.0 would become without setting it: it lies in 1.0 to 10.0, giving 5.0.
    ASSERT_EQ(Ivi_GetCoercedValViReal64(vi, "", kSessionAttr, 3.0, &value), VI_SUCCESS);
    EXPECT_EQ(value, 5.0);
    ViReal64 low = 0, high = 0;
    ViBoolean hasMin = VI_FALSE, hasMax = VI_FALSE;
    // The limits span the whole table: the lowest minimum is 0.0 and the highest maximum 100.0.
    ASSERT_EQ(Ivi_GetAttrMinMaxViReal64(vi, "", kSessionAttr, &low, &high, &hasMin, &hasMax), VI_SUCCESS);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 100.0);
    EXPECT_EQ(hasMax, VI_TRUE);
    EXPECT_EQ(Ivi_GetAttrMinMaxViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, nullptr, nullptr, nullptr, nullptr),
              IVI_ERROR_NO_RANGE_TABLE);
}

TEST(RangeTables, EngineTablesCopyTheirTextsAndBelongToTheirSession) {
    EngineSession vi;
    IviRangeTablePtr table = nullptr;
    // Room for two entries means indexes 0 and 1; index 2 is refused below.
    ASSERT_EQ(Ivi_RangeTableNew(vi, 2, IVI_VAL_DISCRETE, VI_TRUE, VI_TRUE, &table), VI_SUCCESS);
    std::string text = "FIRST";
    // 1LL << 40 does not fit in 32 bits, so finding it again shows that the value was not narrowed
    // to a ViInt32.
    ASSERT_EQ(Ivi_SetRangeTableEntryViInt64(table, 0, 1LL << 40, 0, 0, text.c_str(), 1), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetRangeTableEntryViInt64(table, 1, 7, 0, 0, "SECOND", 2), VI_SUCCESS);
    // Changes the caller's string after the entry was set; the lookup below must still give
    // "FIRST".
    text = "changed";
    EXPECT_EQ(Ivi_SetRangeTableEntry(table, 2, 0, 0, 0, "x", 0), IVI_ERROR_INVALID_PARAMETER);
    ViInt64 found = 0;
    ViString command = nullptr;
    ASSERT_EQ(
        Ivi_GetViInt64EntryFromValue(1LL << 40, table, &found, nullptr, nullptr, nullptr, &command, nullptr),
        VI_SUCCESS);
    EXPECT_STREQ(command, "FIRST");
    // Ending the table at index 1 keeps entry 0 and drops "SECOND", so the count falls from 2 to
    // 1.
    ASSERT_EQ(Ivi_SetRangeTableEnd(table, 1), VI_SUCCESS);
    ViInt32 entries = 0;
    ASSERT_EQ(Ivi_GetRangeTableNumEntries(table, &entries), VI_SUCCESS);
    EXPECT_EQ(entries, 1);

    EngineSession other;
    // The refused call must leave the table intact, since it is attached to an attribute next.
    EXPECT_EQ(Ivi_RangeTableFree(other, table, VI_TRUE), IVI_ERROR_UNKNOWN_MEMORY_PTR);
    ASSERT_EQ(Ivi_AddAttributeViInt64(vi, kSessionAttr, "BIG", 0, 0, nullptr, nullptr, table), VI_SUCCESS);
    ASSERT_EQ(Ivi_RangeTableFree(vi, table, VI_TRUE), VI_SUCCESS);
    // Starts from a non-null pointer, so the null seen below must have been written by the call.
    // Freeing the table has also detached it from the attribute.
    IviRangeTablePtr stored = &kModes;
    ASSERT_EQ(Ivi_GetStoredRangeTablePtr(vi, kSessionAttr, &stored), VI_SUCCESS);
    EXPECT_EQ(stored, nullptr);
    EXPECT_EQ(Ivi_SetRangeTableEnd(table, 0), IVI_ERROR_UNKNOWN_MEMORY_PTR);
}

// The first integer entry of a table moves it from its ViReal64 to its ViInt64 entries while other
// threads read it.
TEST(RangeTables, ReadersOfATableBeingEditedAlwaysSeeAValidTable) {
    constexpr int kReaders = 7;
    constexpr int kTables = 3000;
    EngineSession vi;
    // Readers may still hold an earlier table after a newer one is published, so a table cannot be
    // freed inside the loop.
    std::atomic<IviRangeTablePtr> published{nullptr};
    std::atomic<bool> writing{true};
    std::atomic<int> invalid{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            while (writing) {
                const IviRangeTablePtr table = published.load();
                ViInt32 entries = 0;
                // The pointer is null until the first table is published. After that, a failed
                // call or a count other than 1 is a torn view.
                if (table && (Ivi_GetRangeTableNumEntries(table, &entries) != VI_SUCCESS || entries != 1))
                    ++invalid;
            }
        });
    }
    // Tables are freed with the session, after the readers have stopped.
    for (int t = 0; t < kTables; ++t) {
        IviRangeTablePtr table = nullptr;
        // EXPECT and not ASSERT: an early return would destroy joinable threads, which ends the
        // process.
        EXPECT_EQ(Ivi_RangeTableNew(vi, 1, IVI_VAL_RANGED, VI_TRUE, VI_TRUE, &table), VI_SUCCESS);
        EXPECT_EQ(Ivi_SetRangeTableEntry(table, 0, 0.0, 1.0, 0.0, "REAL", 0), VI_SUCCESS);
        // Published only once the first entry is complete, so readers are entitled to one entry
        // from the start. The integer edit that follows is the one that races with them.
        published = table;
        EXPECT_EQ(Ivi_SetRangeTableEntryViInt64(table, 0, 0, 1, 0, "WHOLE", 0), VI_SUCCESS);
    }
    // Must come before the joins, because the readers loop until it is false.
    writing = false;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(invalid, 0);
}

TEST(Utilities, NumbersBooleansAndTables) {
    ViInt32 result = 9;
    // Near 1.0 doubles are about 2.2e-16 apart, so adding 1e-16 rounds back to 1.0.
    ASSERT_EQ(Ivi_CompareWithPrecision(0, 1.0, 1.0 + 1e-16, &result), VI_SUCCESS);
    EXPECT_EQ(result, 0);
    // At three digits 1.00 is below 1.01, giving -1; at one digit, below, both are 1 and compare
    // equal.
    ASSERT_EQ(Ivi_CompareWithPrecision(3, 1.0, 1.01, &result), VI_SUCCESS);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(Ivi_CompareWithPrecision(1, 1.0, 1.01, &result), VI_SUCCESS);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Ivi_CheckNumericRange(5.0, 0.0, 4.0, IVI_ERROR_INVALID_VALUE), IVI_ERROR_INVALID_VALUE);
    // The upper bound is inclusive: 4.0 passes a maximum of 4.0.
    EXPECT_EQ(Ivi_CheckNumericRange(4.0, 0.0, 4.0, IVI_ERROR_INVALID_VALUE), VI_SUCCESS);
    EXPECT_EQ(Ivi_CheckBooleanRange(2, IVI_ATTR_CACHE), IVI_ERROR_INVALID_VALUE);
    EXPECT_EQ(Ivi_CheckBooleanRange(VI_TRUE, IVI_ATTR_CACHE), VI_SUCCESS);
    ViBoolean coerced = VI_FALSE;
    // Coercion accepts the 2 that the range check above refuses, and turns it into VI_TRUE.
    ASSERT_EQ(Ivi_CoerceBoolean(2, &coerced), VI_SUCCESS);
    EXPECT_EQ(coerced, VI_TRUE);

    const std::pair<ViInt32, ViInt32> kinds[] = {{IVI_VAL_TYPE_NAN, IVI_VAL_TYPE_NAN},
                                                 {IVI_VAL_TYPE_PINF, IVI_VAL_TYPE_PINF},
                                                 {IVI_VAL_TYPE_NINF, IVI_VAL_TYPE_NINF}};
    for (const auto& [selector, expected] : kinds) {
        const ViReal64* special = Ivi_GetPtrToSpecialViReal64Value(selector);
        ASSERT_NE(special, nullptr);
        ViInt32 kind = -1;
        // Classifies the value instead of comparing it, since a NaN is not equal even to itself.
        ASSERT_EQ(Ivi_GetViReal64Type(*special, &kind), VI_SUCCESS);
        EXPECT_EQ(kind, expected);
    }
    EXPECT_EQ(Ivi_GetPtrToSpecialViReal64Value(IVI_VAL_TYPE_NORMAL), nullptr);

    // The entry with the null string ends the table; the search for "three" stops there and fails.
    const IviStringValueTableEntry table[] = {
        {1, const_cast<ViString>("one")}, {2, const_cast<ViString>("two")}, {0, nullptr}};
    ViConstString text = nullptr;
    ASSERT_EQ(Ivi_GetStringFromTable(table, 2, &text), VI_SUCCESS);
    EXPECT_STREQ(text, "two");
    ViInt32 value = 0;
    ASSERT_EQ(Ivi_GetValueFromTable(table, "one", &value), VI_SUCCESS);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Ivi_GetValueFromTable(table, "three", &value), IVI_ERROR_INVALID_VALUE);
}

}  // namespace
}  // namespace ivitest
