// The sequence and script functions as an application calls them, on a simulated session of the loaded plug-in.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/api/MemoryExportsTest.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {

// Checks how long scripts and sequences live and which bad arguments are refused. Both fixtures
// build on the base fixture's session: ScriptExports writes the waveform "a" that its scripts
// generate, and SequenceExports creates two unnamed waveforms for its sequences to step through.
// The waveforms are made in the constructors because a script or sequence must refer to ones that
// exist. Removal is shown by removing the same object again and expecting a negative status.
class ScriptExports : public MemoryExportsTest {
protected:
    ScriptExports() {
        const std::vector<double> samples(16, 0.25);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi, "", "a", 16, samples.data()), VI_SUCCESS);
    }
};

TEST_F(ScriptExports, AScriptIsKeptUntilItIsDeletedByName) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi, "", "script s generate a end script"), VI_SUCCESS);
    // The channels are listed by name here and left blank above, and both forms are accepted.
    // Since one delete is enough to make the next one fail, the second write replaced "s" and did
    // not add to it.
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_WriteScript)(vi, "0,1", "script s repeat 2 generate a end repeat end script"),
        VI_SUCCESS)
        << "replaces the script of that name";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteScript)(vi, "", "s"), VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_DeleteScript)(vi, "", "s"), 0) << "gone";
}

TEST_F(ScriptExports, BadScriptsChannelsAndNamesAreRefused) {
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi, "", VI_NULL), qxtest::kIviNullPointer);
    // A script cannot be written to just one of the two channels, although "0,1" is accepted
    // above.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi, "1", "script s generate a end script"),
              qxtest::kIviInvalidParameter);
    // The first script names a waveform that was not written, and the second breaks off before its
    // waveform name and its end. Only a negative status is required of either.
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi, "", "script s generate nothing end script"), 0);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi, "", "script s generate"), 0);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteScript)(vi, "", VI_NULL), qxtest::kIviNullPointer);
}

constexpr ViStatus kInvalidSequenceLength = static_cast<ViStatus>(0xBFFA200A);
constexpr ViStatus kInvalidLoopCount = static_cast<ViStatus>(0xBFFA200B);
constexpr ViStatus kInvalidSampleCount = static_cast<ViStatus>(0xBFFA400D);
constexpr ViStatus kInvalidMarkerLocation = static_cast<ViStatus>(0xBFFA400E);

class SequenceExports : public MemoryExportsTest {
protected:
    // The loop variable is a reference, so each create call stores its handle straight into
    // waveforms_.
    SequenceExports() {
        const std::vector<double> samples(64, 0.5);
        for (ViInt32& handle : waveforms_)
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", 64, samples.data(), &handle),
                      VI_SUCCESS);
    }
    // The length is fixed at two steps, so every array passed in must hold two entries. The handle
    // is a reference and cannot be null, which is why the test of a null handle calls the export
    // directly.
    ViStatus advanced(const std::vector<ViInt32>& loops, const ViInt32* sampleCounts,
                      const ViInt32* markerLocations, ViInt32* coerced, ViInt32& handle) {
        return QX_PLUGIN(qxFgenVelmar_CreateAdvancedArbSequence)(
            vi, 2, waveforms_, loops.data(), sampleCounts, markerLocations, coerced, &handle);
    }
    ViInt32 waveforms_[2] = {-1, -1};
};

TEST_F(SequenceExports, ASequenceIsSelectedWithGainAndOffsetAndClearedByHandle) {
    const ViInt32 loops[2] = {1, 3};
    ViInt32 sequence = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 2, waveforms_, loops, &sequence), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(vi, "", sequence, 0.75, 0.0), VI_SUCCESS);
    // The blank channel string must have reached both channels, so each one is read by name.
    for (const char* channel : {"0", "1"}) {
        EXPECT_EQ(int32(channel, kArbSequenceHandle), sequence) << channel;
        EXPECT_EQ(real64(channel, kArbGain), 0.75) << channel;
    }
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(vi, sequence), VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(vi, sequence), 0) << "gone";
}

TEST_F(SequenceExports, StepsAreCheckedInOrderAndCoercedMarkersReported) {
    // Each waveform holds 32 samples per channel.
    const ViInt32 sampleCounts[2] = {32, 16};
    // A marker location of -1 is accepted, while the -2 in badMarker below is refused. The second
    // step puts its marker at 8 of the 16 samples it plays.
    const ViInt32 markers[2] = {-1, 8};
    ViInt32 coerced[2] = {-7, -7};
    ViInt32 handle = -1;
    ASSERT_EQ(advanced({1, 2}, sampleCounts, markers, coerced, handle), VI_SUCCESS);
    EXPECT_NE(coerced[1], -7) << "filled in";
    // Sample counts, marker locations and coerced markers may all be left out together.
    EXPECT_EQ(advanced({1, 2}, VI_NULL, VI_NULL, VI_NULL, handle), VI_SUCCESS);

    const ViInt32 negativeCount[2] = {32, -1};
    const ViInt32 badMarker[2] = {-2, 0};
    // 16777216 is 2 to the power of 24 and is already too many loops. The bad count sits in the
    // second step, so checking the first step alone would miss it.
    EXPECT_EQ(advanced({1, 16777216}, sampleCounts, markers, coerced, handle), kInvalidLoopCount);
    EXPECT_EQ(advanced({1, -1}, sampleCounts, markers, coerced, handle), kInvalidLoopCount);
    EXPECT_EQ(advanced({1, 1}, negativeCount, markers, coerced, handle), kInvalidSampleCount);
    EXPECT_EQ(advanced({1, 1}, sampleCounts, badMarker, coerced, handle), kInvalidMarkerLocation);
    const ViInt32 loops[2] = {1, 1};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 0, waveforms_, loops, &handle),
              kInvalidSequenceLength);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 2, waveforms_, VI_NULL, &handle),
              qxtest::kIviNullPointer);
    // The three optional arrays may be null, as shown above, so the null handle is what gets this
    // call refused.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateAdvancedArbSequence)(vi, 2, waveforms_, loops, VI_NULL, VI_NULL,
                                                                VI_NULL, VI_NULL),
              qxtest::kIviNullPointer);
}

TEST_F(SequenceExports, ClearingTheMemoryTakesWaveformsAndSequencesAlike) {
    const ViInt32 loops[2] = {1, 1};
    // The two calls must have the same effect. Each pass therefore ends by creating the waveforms
    // again, which the next pass, and the check of the sequences alone after the loop, both need.
    for (const auto& clear : std::vector<std::function<ViStatus()>>{
             [&] { return QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(vi); },
             [&] { return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, QXFGEN_VAL_ALL_WAVEFORMS); }}) {
        ViInt32 sequence = -1;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 2, waveforms_, loops, &sequence), VI_SUCCESS);
        ASSERT_EQ(clear(), VI_SUCCESS);
        EXPECT_LT(QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(vi, sequence), 0);
        EXPECT_LT(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, waveforms_[0]), 0);
        const std::vector<double> samples(64, 0.5);
        for (ViInt32& handle : waveforms_)
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", 64, samples.data(), &handle),
                      VI_SUCCESS);
    }
    ViInt32 sequence = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 2, waveforms_, loops, &sequence), VI_SUCCESS);
    // Only sequences go this time. That the waveform handle can still be cleared afterwards proves
    // that it survived.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(vi, QXFGEN_VAL_ALL_SEQUENCES), VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(vi, sequence), 0);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, waveforms_[0]), VI_SUCCESS) << "waveforms kept";
}

TEST_F(SequenceExports, CapabilitiesAreReadOnlyWhenEveryOutputIsThere) {
    ViInt32 values[4] = {-1, -1, -1, -1};
    ASSERT_EQ(
        QX_PLUGIN(qxFgenVelmar_QueryArbSeqCapabilities)(vi, &values[0], &values[1], &values[2], &values[3]),
        VI_SUCCESS);
    EXPECT_GT(values[0], 0);
    EXPECT_LE(values[1], values[2]);
    EXPECT_GT(values[3], 0);
    ViInt32 untouched = -5;
    // Only the third pointer is null, yet the first output must stay at -5, so the pointers have
    // to be checked before anything is written.
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_QueryArbSeqCapabilities)(vi, &untouched, &values[1], VI_NULL, &values[3]),
        qxtest::kIviNullPointer);
    EXPECT_EQ(untouched, -5);
}

}  // namespace
}  // namespace qxtest
