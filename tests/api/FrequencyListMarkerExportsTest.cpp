// The frequency-list and sparse-marker functions as an application calls them, on a simulated session of the
// loaded plug-in.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/constants/AttributeIds.h"
#include "tests/api/MemoryExportsTest.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {

// Checks frequency lists and sparse markers from creation to generation on simulated sessions, by
// the status of a call, the stored error and the values read back. The two fixtures wrap the
// creating and configuring calls on the session `vi` they inherit, while the two plain tests open
// a session for each case, as they run over several models. Handles pass from a create call into
// configure, then into commit or initiate, and at last into a clear call. Refusals are checked
// together with the state they must leave alone, and in several tests a corrected call on the same
// session then succeeds.
constexpr ViAttr kSparseMarkerWaveform = qxVelmarQXFgenPlugin::attributeId::kIviSparsemarkerWfmhandle;
using qxVelmarQXFgenPlugin::attributeId::kFreqListHandle;
using qxVelmarQXFgenPlugin::attributeId::kFuncAmplitude;
using qxVelmarQXFgenPlugin::attributeId::kFuncWaveform;
constexpr ViAttr kFuncDCOffset = qxVelmarQXFgenPlugin::attributeId::kFuncDcOffset;
using qxVelmarQXFgenPlugin::attributeId::kFuncStartPhase;
// These literals have their top bit set, so as the signed ViStatus they are negative, which is how
// errors are told from success; the cast makes that conversion explicit.
constexpr ViStatus kInvalidWaveformType = static_cast<ViStatus>(0xBFFA2007);
constexpr ViStatus kInvalidListLength = static_cast<ViStatus>(0xBFFA400B);
// Two codes cover an index that does not fit. This one is expected for 1 << 33, which needs more
// than 32 bits; the next is expected for indexes from the waveform's end up to 0xFFFFFFFF.
constexpr ViStatus kMarkerOutsideWaveform = static_cast<ViStatus>(0xBFFA913F);
constexpr ViStatus kMarkerPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);

// The arrays below hold three steps, and createList passes the literal 3 for their length: the two
// must change together.
class FrequencyListExports : public MemoryExportsTest {
protected:
    // Uses EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value. A
    // refused creation therefore still returns here, with the handle at its initial -1 unless the
    // call wrote to it.
    ViInt32 createList(ViInt32 shape, ViStatus expected = VI_SUCCESS) {
        ViInt32 handle = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, shape, 3, frequencies_, durations_, &handle),
                  expected);
        return handle;
    }
    // Returns the status unchecked, so that a test can expect a refusal as well as a success. The
    // three values differ from each other, so a value written to the wrong attribute shows when
    // they are read back.
    ViStatus configure(const char* channels, ViInt32 handle) {
        return QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(vi, channels, handle, 0.5, 0.125, 90.0);
    }
    const ViReal64 frequencies_[3] = {1e3, 2e3, 3e3};
    const ViReal64 durations_[3] = {1e-3, 1e-3, 2e-3};
};

TEST_F(FrequencyListExports, ASelectedListDecidesTheFunctionWaveformAndTheCallerTheRest) {
    const ViInt32 square = createList(QXFGEN_VAL_WFM_SQUARE);
    // Sine is written first, so that the square wave read back below can only have come from the
    // list.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", kFuncWaveform, QXFGEN_VAL_WFM_SINE),
              VI_SUCCESS);
    ASSERT_EQ(configure("", square), VI_SUCCESS);
    // The empty channel string given to configure must have reached both channels, not just the
    // first.
    for (const char* channel : {"0", "1"}) {
        EXPECT_EQ(int32(channel, kFreqListHandle), square) << channel;
        EXPECT_EQ(int32(channel, kFuncWaveform), QXFGEN_VAL_WFM_SQUARE) << channel;
        EXPECT_EQ(real64(channel, kFuncAmplitude), 0.5) << channel;
        EXPECT_EQ(real64(channel, kFuncDCOffset), 0.125) << channel;
        EXPECT_EQ(real64(channel, kFuncStartPhase), 90.0) << channel;
    }
}

TEST_F(FrequencyListExports, AnUnknownListIsRefusedBeforeTheCallersValuesAreWritten) {
    const ViInt32 triangle = createList(QXFGEN_VAL_WFM_TRIANGLE);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", kFuncWaveform, QXFGEN_VAL_WFM_SINE),
              VI_SUCCESS);
    // Clearing all lists turns `triangle` into a handle that was once valid, a harder case than a
    // number that never named a list.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearFreqList)(vi, QXFGEN_VAL_ALL_FLISTS), VI_SUCCESS);
    // The state is taken after the clear, so that a change made by the clear itself is not put
    // down to the refused call.
    const ViInt32 handleBefore = int32("1", kFreqListHandle);
    const ViReal64 amplitudeBefore = real64("1", kFuncAmplitude);
    // The handle has to be judged before the amplitude is written: otherwise channel 1 would be
    // left with 0.5 and no list to go with it.
    EXPECT_EQ(configure("1", triangle), qxtest::kErrorInvalidFrequencyList);
    EXPECT_EQ(int32("1", kFreqListHandle), handleBefore);
    EXPECT_EQ(real64("1", kFuncAmplitude), amplitudeBefore);
    EXPECT_EQ(int32("1", kFuncWaveform), QXFGEN_VAL_WFM_SINE) << "the waveform untouched";
    // Clearing the same list by its handle is refused too, which confirms that the clear of all
    // lists removed it.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearFreqList)(vi, triangle), qxtest::kErrorInvalidFrequencyList);
}

TEST_F(FrequencyListExports, NothingIsConfiguredWhileTheSessionGenerates) {
    const ViInt32 sine = createList(QXFGEN_VAL_WFM_SINE);
    const ViInt32 before = int32("0", kFreqListHandle);
    constexpr ViInt32 kOutputFunction = 0;
    // The session generates in another output mode than the frequency list's, so the refusal below
    // comes from the running state and not from the list being in use.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, kOutputFunction), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), VI_SUCCESS);
    EXPECT_EQ(configure("", sine), qxtest::kErrorDeviceIsRunning);
    EXPECT_EQ(takeStoredError(vi).code, qxtest::kErrorDeviceIsRunning);
    // The refused call must not leave the new handle behind to take effect at the next start.
    EXPECT_EQ(int32("0", kFreqListHandle), before);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi), VI_SUCCESS);
    // The same call with the same handle succeeds once the generation is aborted, so nothing but
    // the running state stood in its way.
    EXPECT_EQ(configure("", sine), VI_SUCCESS);
}

TEST_F(FrequencyListExports, ListsAreCheckedShapeFirstThenLengthThenArrays) {
    ViInt32 handle = -1;
    // Shape, length and both arrays are all wrong here, and the code for the shape is the one
    // expected: this is what shows that the shape is checked first.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, 7, 0, VI_NULL, VI_NULL, &handle),
              kInvalidWaveformType);
    // Holds 1025 values, so the call with one step too many still points at memory that is there.
    // The same values serve as frequencies and as durations.
    const std::vector<ViReal64> many(1025, 1e3);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 1025, many.data(), many.data(),
                                                     &handle),
              kInvalidListLength);
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 0, many.data(), many.data(), &handle),
        kInvalidListLength);
    // With shape and length valid, a missing durations array is reported; the next call does the
    // same for a missing output handle.
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 3, many.data(), VI_NULL, &handle),
        qxtest::kIviNullPointer);
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 3, many.data(), many.data(), VI_NULL),
        qxtest::kIviNullPointer);
    // None of the refused calls that were given the handle has written to it.
    EXPECT_EQ(handle, -1);
    // 1024 steps is the largest length taken, one less than the length refused above.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 1024, many.data(), many.data(),
                                                     &handle),
              VI_SUCCESS);
}

// A step's frequency or duration that is not a number, or outside what the board can play, is refused at
// the list's creation with the code the initiate would give, naming the array and the step; no list is
// stored, and the corrected one starts. A DC list plays no frequency: any number is taken.
TEST_F(FrequencyListExports, AStepTheBoardCannotPlayIsRefusedAtCreationNamingIt) {
    constexpr ViStatus kInvalidStepDuration = static_cast<ViStatus>(0xBFFA4010);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Each row spoils one value of an otherwise playable list. The code depends on the array: a
    // bad frequency gives the general invalid value, a bad duration a code of its own. `array` is
    // the parameter name the stored error must carry.
    const struct {
        const char* what;
        ViInt32 shape;
        ViReal64 frequency;
        ViReal64 duration;
        ViStatus code;
        const char* array;
    } refusals[] = {
        {"a frequency that is not a number", QXFGEN_VAL_WFM_SINE, nan, 1e-3, qxtest::kIviInvalidValue,
         "frequencies"},
        {"a square wave's frequency that is not a number", QXFGEN_VAL_WFM_SQUARE, nan, 1e-3,
         qxtest::kIviInvalidValue, "frequencies"},
        {"a DC list's frequency that is not a number", QXFGEN_VAL_WFM_DC, nan, 1e-3, qxtest::kIviInvalidValue,
         "frequencies"},
        {"a negative frequency", QXFGEN_VAL_WFM_SINE, -1e3, 1e-3, qxtest::kIviInvalidValue, "frequencies"},
        {"an infinite frequency", QXFGEN_VAL_WFM_SINE, infinity, 1e-3, qxtest::kIviInvalidValue,
         "frequencies"},
        {"a frequency above 80 MHz", QXFGEN_VAL_WFM_SINE, 81e6, 1e-3, qxtest::kIviInvalidValue,
         "frequencies"},
        {"a duration that is not a number", QXFGEN_VAL_WFM_SINE, 2e3, nan, kInvalidStepDuration, "durations"},
        {"a duration of 0", QXFGEN_VAL_WFM_SINE, 2e3, 0, kInvalidStepDuration, "durations"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // The bad value sits in the middle step between two good ones, so the check has to go past
        // the first step, and the index it reports, 1, shows that steps are counted from 0.
        const ViReal64 frequencies[3] = {1e3, refusal.frequency, 3e3};
        const ViReal64 durations[3] = {1e-3, refusal.duration, 1e-3};
        ViInt32 handle = -1;
        EXPECT_EQ(
            QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, refusal.shape, 3, frequencies, durations, &handle),
            refusal.code);
        const StoredError stored = takeStoredError(vi);
        EXPECT_EQ(stored.code, refusal.code);
        EXPECT_THAT(stored.elaboration,
                    ::testing::HasSubstr(std::string("Parameter Name: ") + refusal.array));
        // The word boundary keeps a longer number, such as 10 or 12, from passing as index 1.
        EXPECT_THAT(stored.elaboration, ::testing::ContainsRegex("Index: 1\\b")) << stored.elaboration;
    }
    // The first handle given to a list in a session. No list has been stored before this point, so
    // a creation refused above that had used up a handle would make the next list start higher.
    constexpr ViInt32 kFirstListHandle = 200000;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FREQ_LIST), VI_SUCCESS);
    const ViInt32 good = createList(QXFGEN_VAL_WFM_SINE);
    EXPECT_EQ(good, kFirstListHandle) << "a refused list took a handle";
    ASSERT_EQ(configure("", good), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), VI_SUCCESS) << takeStoredError(vi).elaboration;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi), VI_SUCCESS);

    // -1e3 was refused above for a sine list; for a DC list the same value is taken, so the range
    // check depends on the shape. Not-a-number is refused for both.
    const ViReal64 negative[3] = {-1e3, -2e3, -3e3};
    ViInt32 dc = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_DC, 3, negative, durations_, &dc),
              VI_SUCCESS);
}

// Counts and durations start at negative values, so an output the call left alone fails the checks
// below.
TEST_F(FrequencyListExports, CapabilitiesAreReadOnlyWhenEveryOutputIsThere) {
    ViInt32 counts[3] = {-1, -1, -1};
    ViReal64 durations[3] = {-1.0, -1.0, -1.0};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_QueryFreqListCapabilities)(vi, &counts[0], &counts[1], &counts[2],
                                                                &durations[0], &durations[1], &durations[2]),
              VI_SUCCESS);
    EXPECT_GT(counts[0], 0);
    // The shortest and longest list lengths agree with the creation test, where 0 and 1025 steps
    // are refused and 1024 are taken.
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1024);
    EXPECT_LT(durations[0], durations[1]);
    EXPECT_GT(durations[2], 0.0);
    ViInt32 untouched = -5;
    // Only the last of the six outputs is missing. The first one keeping its -5 shows that all
    // pointers are checked before anything is written.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_QueryFreqListCapabilities)(vi, &untouched, &counts[1], &counts[2],
                                                                &durations[0], &durations[1], VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_EQ(untouched, -5);
}

// What each output mode plays, selected, committed and then deleted: the deletion is taken, the session
// reads on as one without it, and only the start refuses what is gone; a new selection starts again. A
// frequency list alike with a waveform, a sequence and a script.
TEST(SelectedItemDeletions, ADeletedSelectionLeavesEveryReadAnsweringAndTheStartRefused) {
    const ViReal64 frequencies[] = {1e3, 2e3};
    const ViReal64 durations[] = {1e-3, 1e-3};
    const ViInt32 loops = 1;
    // Makes a new list at each call, so selecting again after a deletion uses a fresh list and not
    // the removed handle.
    const auto newList = [&](ModelSession& s) {
        ViInt32 list = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(s.vi, QXFGEN_VAL_WFM_SINE, 2, frequencies, durations,
                                                         &list),
                  VI_SUCCESS);
        return list;
    };
    // The sequence is one waveform of 64 samples played once. The waveform stays stored when the
    // sequence is deleted, so the refused start is due to the sequence alone.
    const auto newSequence = [&](ModelSession& s) {
        const ViInt32 waveform = s.create(64);
        ViInt32 sequence = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(s.vi, 1, &waveform, &loops, &sequence),
                  VI_SUCCESS);
        return sequence;
    };
    // One row for each kind of item. The start is refused with a code that depends on the kind, so
    // each row brings its own.
    const struct {
        const char* what;
        ViInt32 outputMode;
        // The attribute read after the deletion. A script is selected by name and has no handle
        // here, so its row reads the output mode instead.
        ViAttr selection;
        // Makes one, selects it and answers its handle (0 for a script, whose waveform is made first).
        std::function<ViInt32(ModelSession&)> select;
        // Takes the handle that `select` returned; the script's row ignores it and deletes by the
        // name "s". These members are std::function because some of the lambdas capture the
        // helpers above, which a plain function pointer cannot hold.
        std::function<ViStatus(ModelSession&, ViInt32)> remove;
        ViStatus refusedStart;
    } cases[] = {
        {"waveform", QXFGEN_VAL_OUTPUT_ARB, QXFGEN_ATTR_ARB_WAVEFORM_HANDLE,
         [](ModelSession& s) {
             const ViInt32 waveform = s.create(64);
             s.play(waveform);
             return waveform;
         },
         [](ModelSession& s, ViInt32 waveform) {
             return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, waveform);
         },
         static_cast<ViStatus>(0xBFFA829D)},
        {"sequence", QXFGEN_VAL_OUTPUT_SEQ, QXFGEN_ATTR_ARB_SEQUENCE_HANDLE,
         [&](ModelSession& s) {
             const ViInt32 sequence = newSequence(s);
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(s.vi, "", sequence, 1.0, 0.0),
                       VI_SUCCESS);
             return sequence;
         },
         [](ModelSession& s, ViInt32 sequence) {
             return QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(s.vi, sequence);
         },
         static_cast<ViStatus>(0xBFFA4015)},
        {"script", QXFGEN_VAL_OUTPUT_SCRIPT, QXFGEN_ATTR_OUTPUT_MODE,
         [](ModelSession& s) {
             // The script plays the waveform named "n", which the loop below creates before it
             // calls `select`.
             s.playScript("script s generate n end script", "s");
             return 0;
         },
         [](ModelSession& s, ViInt32) { return QX_PLUGIN(qxFgenVelmar_DeleteScript)(s.vi, "", "s"); },
         static_cast<ViStatus>(0xBFFA90BD)},
        {"frequency list", QXFGEN_VAL_OUTPUT_FREQ_LIST, QXFGEN_ATTR_FREQ_LIST_HANDLE,
         [&](ModelSession& s) {
             // A first list is made and left unselected, so another list is still stored when the
             // selected one is removed. The start must be refused for the selected handle, not
             // because no list is left.
             newList(s);
             const ViInt32 list = newList(s);
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(s.vi, "", list, 1.0, 0.0, 0.0), VI_SUCCESS);
             return list;
         },
         [](ModelSession& s, ViInt32 list) { return QX_PLUGIN(qxFgenVelmar_ClearFreqList)(s.vi, list); },
         qxtest::kErrorInvalidFrequencyList},
    };
    for (const char* model : kModels) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            // A new session for each model and kind, so that no selection or stored item is
            // carried over from the case before.
            ModelSession s(model);
            // Has to come before `select`, as the script refers to this waveform by name.
            s.createNamed("n", 64);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, c.outputMode), VI_SUCCESS);
            const ViInt32 selected = c.select(s);
            // Committing before the deletion means the item has already been applied when it is
            // removed, so the reads and the start below are tried on a configured session.
            ASSERT_EQ(commit(s.vi), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
            EXPECT_EQ(c.remove(s, selected), VI_SUCCESS);
            ViInt32 value = -1;
            // Only the status is judged: the read must answer although the item is gone, whatever
            // handle it gives.
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(s.vi, "0", c.selection, &value), VI_SUCCESS)
                << takeStoredError(s.vi).elaboration;
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(s.vi, "0", QXFGEN_ATTR_OUTPUT_MODE, &value),
                      VI_SUCCESS);
            EXPECT_EQ(value, c.outputMode);
            // The deletion was accepted and the reads answered, so this is the first call that
            // reports the missing item.
            EXPECT_EQ(initiate(s.vi), c.refusedStart);
            // Makes and selects a new item without resetting the session or setting the output
            // mode again, so the refused start must not have left the session unusable.
            c.select(s);
            EXPECT_EQ(initiate(s.vi), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
        }
    }
}

class SparseMarkerExports : public MemoryExportsTest {
protected:
    // Each call makes a new waveform of 64 zero samples. Tests that need a second marker call it
    // again, since a waveform carries one marker.
    ViInt32 waveform() {
        const std::vector<double> samples(64, 0.0);
        ViInt32 handle = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", 64, samples.data(), &handle), VI_SUCCESS);
        return handle;
    }
    // Takes the count from the vector, for lists that are consistent. The overload below takes
    // count and pointer apart, so that a test can pass a negative or huge count or a null pointer.
    ViStatus configure(const char* name, ViInt32 handle, const std::vector<ViInt64>& indexes) {
        return configure(name, handle, static_cast<ViInt64>(indexes.size()), indexes.data());
    }
    ViStatus configure(const char* name, ViInt32 handle, ViInt64 count, const ViInt64* indexes) {
        return QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, name, handle, count, indexes, "PXI_Trig0");
    }
    // Returns at most 8 indexes. The getter reports the full number even when the buffer is
    // smaller, so the count is clamped before the resize: 4 stored indexes give 4 elements, 10
    // would give 8, and a count left at -1 by a failed call gives an empty vector.
    std::vector<ViInt64> indexesOf(const char* name) {
        std::vector<ViInt64> indexes(8, -7);
        ViInt64 count = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, name, 8, indexes.data(), &count),
                  VI_SUCCESS);
        indexes.resize(static_cast<std::size_t>(std::clamp<ViInt64>(count, 0, 8)));
        return indexes;
    }
    // Reads the attribute for each marker event in turn through the IVI engine's own getter. The
    // start value of -2 shows up in the result if a read fails without writing.
    std::vector<ViInt32> markerEventWaveforms() {
        std::vector<ViInt32> handles;
        for (const char* marker : {"Marker0", "Marker1", "Marker2", "Marker3"}) {
            ViInt32 handle = -2;
            EXPECT_EQ(Ivi_GetAttributeViInt32(vi, marker, kSparseMarkerWaveform, 0, &handle), VI_SUCCESS);
            handles.push_back(handle);
        }
        return handles;
    }
};

TEST_F(SparseMarkerExports, AConfiguredMarkerSelectsItsWaveformForEveryMarkerEvent) {
    const ViInt32 first = waveform();
    ASSERT_EQ(configure("ab", first, {0, 4}), VI_SUCCESS);
    EXPECT_THAT(markerEventWaveforms(), ::testing::Each(first));

    // A second waveform with a handle of its own: a refused call that still selected its waveform
    // would show below as `second` in place of `first`.
    const ViInt32 second = waveform();
    const ViInt64 index = 0;
    EXPECT_EQ(configure("cd", second, -1, &index), qxtest::kIviInvalidValue);
    EXPECT_EQ(configure("", second, 1, &index), qxtest::kIviInvalidValue);
    EXPECT_EQ(configure("other", first, 1, &index), kItemExists) << "a waveform carries one marker";
    // The pointer is required even when the count is 0 and no index would be read.
    EXPECT_EQ(configure("cd", second, 0, VI_NULL), qxtest::kIviNullPointer) << "also for no indexes";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "cd", second, 1, &index, VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_THAT(markerEventWaveforms(), ::testing::Each(first)) << "refused markers select nothing";
    // The waveform and index are those refused above under the name "other". "AB" equals "ab" but
    // for case, so this call finds the existing marker and updates it.
    EXPECT_EQ(configure("AB", first, 1, &index), VI_SUCCESS) << "the same marker, updated";
}

TEST_F(SparseMarkerExports, NamesAreReadByTheirPositionFromOneInTheBufferConvention) {
    ASSERT_EQ(configure("ab", waveform(), {0}), VI_SUCCESS);
    ViChar name[8];
    // With size 0 the answer is the size needed: 2 characters and the terminating null make 3.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 1, 0, name), 3);
    // The buffer is filled with 'x', so the terminator seen by the next check must have been
    // written by the call.
    std::memset(name, 'x', sizeof name);
    // A buffer of 2 takes "a" and the terminator, and the answer is still the 3 bytes needed. With
    // exactly 3 the whole name fits and the answer is VI_SUCCESS, not a size.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 1, 2, name), 3);
    EXPECT_STREQ(name, "a");
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 1, 3, name), VI_SUCCESS);
    EXPECT_STREQ(name, "ab");

    // One marker is stored, so 1 is the sole valid position: 0, a negative number and 2 are all
    // refused with the same code.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 0, 3, name), qxtest::kIviInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, -4, 3, name), qxtest::kIviInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 2, 3, name), qxtest::kIviInvalidValue)
        << "only one";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 1, -1, name), qxtest::kIviInvalidParameter)
        << "a negative size, as every text getter refuses it";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 1, 0, VI_NULL), qxtest::kIviNullPointer)
        << "also when nothing would be written";
}

TEST_F(SparseMarkerExports, IndexesAreReplacedAndReadBackByNameIgnoringCase) {
    ASSERT_EQ(configure("Edge", waveform(), {2, 6}), VI_SUCCESS);
    // Three indexes replace two, so the new list is not bound to the length of the one it
    // replaces.
    const std::vector<ViInt64> replaced = {1, 5, 9};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi, "EDGE", 3, replaced.data()), VI_SUCCESS);

    ViInt64 indexes[4] = {-7, -7, -7, -7};
    ViInt64 count = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, "edge", 0, indexes, &count), VI_SUCCESS);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(indexes[0], -7) << "nothing written for size 0";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, "edge", 2, indexes, &count), VI_SUCCESS);
    EXPECT_EQ(count, 3) << "the full number";
    // Size 2 limits what is written: the first two of 1, 5, 9 arrive, and the last two places keep
    // their -7.
    EXPECT_THAT(indexes, ::testing::ElementsAre(1, 5, -7, -7));

    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, "edge", -1, indexes, &count),
              qxtest::kIviInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, "edge", 4, indexes, VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, "nope", 4, indexes, &count), kUnknownItem);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi, "nope", 3, replaced.data()), kUnknownItem);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(vi), VI_SUCCESS);
}

// A refused write of a marker's indexes, through either function, leaves the marker as it was; a count
// no marker can hold is refused with the count before an index is read or memory is sought for them.
TEST_F(SparseMarkerExports, ARefusedIndexWriteLeavesTheMarkerAsItWas) {
    const ViInt32 handle = waveform();
    ASSERT_EQ(configure("Edge", handle, {0, 4, 8, 12}), VI_SUCCESS);

    // The two good indexes come first, so a write that stored them one by one before finding the
    // bad one would leave 5 and 9 in the marker. The third is 8589934592, the number expected in
    // the stored error.
    const ViInt64 refused[] = {5, 9, ViInt64{1} << 33};
    // 1 << 40 is 1099511627776, while the array passed with it has 3 elements: a call that trusted
    // the count would read far past its end.
    constexpr ViInt64 kHugeCount = ViInt64{1} << 40;
    const struct {
        const char* what;
        ViInt64 count;
        ViStatus status;
        const char* elaboration;
    } refusals[] = {
        {"an index above 32 bits after good ones", 3, kMarkerOutsideWaveform, "8589934592"},
        {"a count no marker can hold", kHugeCount, qxtest::kIviInvalidValue, "1099511627776"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi, "Edge", refusal.count, refused),
                  refusal.status);
        const StoredError stored = takeStoredError(vi);
        EXPECT_EQ(stored.code, refusal.status);
        EXPECT_THAT(stored.elaboration, ::testing::HasSubstr(refusal.elaboration));
        EXPECT_THAT(indexesOf("Edge"), ::testing::ElementsAre(0, 4, 8, 12));

        // Configuring the marker again under the same name, differing in case, is the second way
        // to write its indexes and must leave it just as untouched.
        EXPECT_EQ(configure("edge", handle, refusal.count, refused), refusal.status);
        EXPECT_EQ(takeStoredError(vi).code, refusal.status);
        EXPECT_THAT(indexesOf("Edge"), ::testing::ElementsAre(0, 4, 8, 12)) << "the same marker, untouched";
    }
    // Here the name and the waveform are both new, so the refused call would have to create a
    // marker; position 2 staying invalid shows that it did not.
    EXPECT_EQ(configure("Other", waveform(), kHugeCount, refused), qxtest::kIviInvalidValue);
    ViChar name[8];
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, 2, 8, name), qxtest::kIviInvalidValue)
        << "no second marker";
    // The same array with a count of 2 stops before the bad index and is accepted, so the earlier
    // refusal was due to the third element alone.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi, "Edge", 2, refused), VI_SUCCESS);
    EXPECT_THAT(indexesOf("Edge"), ::testing::ElementsAre(5, 9));
}

// An index at or past the waveform's end, however large, is refused when the marker is made, naming the
// index, whichever waveform is played: none reaches the driver's own script as a number the script cannot
// hold.
TEST(SparseMarkerIndexes, AnyIndexPastTheWaveformIsRefusedWhenMadeNamingIt) {
    // With 16 samples per channel the valid indexes are 0 to 15, so 16 is the first one past the
    // end. 0x80000000 is the first value a signed 32-bit number cannot hold, and 0xFFFFFFFF the
    // last that an unsigned one can.
    const ViInt64 pastTheEnd[] = {16, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    for (const char* model :
         {"Simulate=1,DriverSetup=Model:6634 (1CH)", "Simulate=1,DriverSetup=Model:6634 (2CH)"}) {
        for (const ViInt64 index : pastTheEnd) {
            SCOPED_TRACE(std::string(model) + ", index " + std::to_string(index));
            ViSession vi = VI_NULL;
            ASSERT_EQ(PluginExports::open(kSimulatedResourceName, model, &vi), VI_SUCCESS);
            ViInt32 channels = 0;
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
                      VI_SUCCESS);
            // The sample count covers all channels together: 16 for the one-channel model, 32 for
            // the two-channel one. That keeps 16 samples for each channel, so the same indexes are
            // past the end on both.
            const std::vector<double> samples(16 * static_cast<std::size_t>(channels), 0.0);
            ViInt32 handle = -1;
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", static_cast<ViInt32>(samples.size()),
                                                                samples.data(), &handle),
                      VI_SUCCESS);
            EXPECT_EQ(
                QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "edge", handle, 1, &index, "PXI_Trig0"),
                kMarkerPastTheWaveform);
            const StoredError stored = takeStoredError(vi);
            EXPECT_EQ(stored.code, kMarkerPastTheWaveform);
            EXPECT_THAT(stored.elaboration, ::testing::HasSubstr(std::to_string(index)));
            // Index 8 lies inside the 16 samples. The call below uses the same name and waveform
            // as the refused one, so only the index differs.
            const ViInt64 inside = 8;
            ASSERT_EQ(
                QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "edge", handle, 1, &inside, "PXI_Trig0"),
                VI_SUCCESS)
                << "the refused marker was not made";
            // The marker now exists, and replacing its indexes is checked against the waveform's
            // end just as making it was.
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi, "edge", 1, &index),
                      kMarkerPastTheWaveform);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, "", handle, 1.0, 0.0), VI_SUCCESS);
            // After the two refusals the waveform still starts with the marker left at index 8, so
            // no refused index has reached what is generated.
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), VI_SUCCESS) << "the session usable";
            PluginExports::close(vi);
        }
    }
}

}  // namespace
}  // namespace qxtest
