// A commit or a start refused for what the user gave leaves a session that starts once the user has
// corrected it, whatever the correction: an attribute, a marker's indexes, a waveform or a script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/api/AttributeValues.h"
#include "tests/api/MemoryExportsTest.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace refusedStart {

constexpr ViStatus kMarkerPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);
constexpr ViStatus kNoSingleUnnamedWaveform = static_cast<ViStatus>(0xBFFA4016);
constexpr ViStatus kScriptWaveformNotInMemory = static_cast<ViStatus>(0xBFFA9140);
constexpr ViStatus kErrorNoFrequencyList = static_cast<ViStatus>(0xBFFA4009);

ViStatus setTriggerMode(ModelSession& s, ViInt32 mode) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "", QXFGEN_ATTR_TRIGGER_MODE, mode);
}

TEST(RefusedStart, TheSessionStartsOnceTheUserHasCorrectedWhatWasRefused) {
    struct Case {
        const char* what;
        std::function<void(ModelSession&)> refused;
        ViStatus (*step)(ViSession);
        ViStatus code;
        std::function<void(ModelSession&)> correct;
    };
    const Case cases[] = {
        {"no waveform chosen among two made by handle",
         [](ModelSession& s) {
             s.create(64);
             s.create(64);
         },
         initiate, kNoSingleUnnamedWaveform, [](ModelSession& s) { s.play(s.create(64)); }},
        {"a trigger mode other than continuous in function mode",
         [](ModelSession& s) {
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_FUNC), VI_SUCCESS);
             EXPECT_EQ(setTriggerMode(s, QXFGEN_VAL_STEPPED), VI_SUCCESS);
         },
         initiate, kIviInvalidValue,
         [](ModelSession& s) { EXPECT_EQ(setTriggerMode(s, QXFGEN_VAL_CONTINUOUS), VI_SUCCESS); }},
        {"a script whose waveform was deleted",
         [](ModelSession& s) {
             s.createNamed("a", 64);
             s.playScript("script s generate a end script", "s");
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(s.vi, "", "a"), VI_SUCCESS);
         },
         initiate, kScriptWaveformNotInMemory,
         [](ModelSession& s) {
             s.createNamed("a", 64);
             s.playScript("script s generate a end script", "s");
         }},
    };
    for (const char* model : kModels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            ModelSession session(model);
            c.refused(session);
            EXPECT_EQ(c.step(session.vi), c.code);
            EXPECT_EQ(c.step(session.vi), c.code) << "refused again while nothing changed";
            c.correct(session);
            EXPECT_EQ(initiate(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
        }
    }
}

// What the driver plays follows the markers the user set last, also when the session was committed before;
// indexes the waveform cannot take are refused when set, changing nothing.
// The script the driver writes to play a waveform made by handle is not the user's: with no script named,
// the only one the user wrote starts beside it, and with none written the start says there is no script.
TEST(ScriptStart, TheDriversOwnScriptIsNeitherCountedNorChosen) {
    constexpr ViStatus kNoScriptsInMemory = static_cast<ViStatus>(0xBFFA407C);
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession s(model);
        s.create(400);
        s.createNamed("w1", 400);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(s.vi, "", "script onlyOne generate w1 end script"),
                  VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
        EXPECT_EQ(initiate(s.vi), VI_SUCCESS) << takeStoredError(s.vi).elaboration;

        ModelSession withoutScript(model);
        withoutScript.play(withoutScript.create(400));
        ASSERT_EQ(commit(withoutScript.vi), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(withoutScript.vi, QXFGEN_VAL_OUTPUT_SCRIPT),
                  VI_SUCCESS);
        EXPECT_EQ(initiate(withoutScript.vi), kNoScriptsInMemory);
    }
}

TEST(SparseMarkerChanges, AreCheckedWhenSetAndRefusedWhileGenerating) {
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession session(model);
        const ViInt32 handle = session.create(64);
        session.markEvery(handle, 1);
        ASSERT_EQ(initiate(session.vi), VI_SUCCESS);
        const ViInt64 past = 64;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(session.vi, "edge", 1, &past),
                  qxtest::kErrorDeviceIsRunning);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi), VI_SUCCESS);
        ViInt64 kept = 0;
        ViInt64 count = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(session.vi, "edge", 1, &kept, &count),
                  VI_SUCCESS);
        EXPECT_EQ(kept, 0) << "a refused change changes nothing";
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(session.vi, "edge", 1, &past),
                  kMarkerPastTheWaveform);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(session.vi, "edge", 1, &kept, &count),
                  VI_SUCCESS);
        EXPECT_EQ(kept, 0) << "a refused change changes nothing";
        EXPECT_EQ(initiate(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
    }
}

// Where every marker event sends the marker, as the session reads it.
std::string sparseMarkerDestinations(ModelSession& s) {
    std::string destinations;
    for (const char* event : {"Marker0", "Marker1"}) {
        const Reading reading =
            readAttribute(s.vi, event, IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, IVI_VAL_STRING);
        if (reading.status == VI_SUCCESS)
            destinations += std::string(event) + "=" + reading.value + " ";
    }
    return destinations;
}

// A destination the user set on a marker event before the marker was made is no newer than the marker's
// own: the marker goes where it was made to go, before and after a refused commit or start, and a start.
TEST(SparseMarkerDestination, IsWhatTheUserSetLastAndNoRefusedCallMovesIt) {
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession session(model);
        const char* lastEvent = std::string(model).find("2CH") != std::string::npos ? "Marker1" : "Marker0";
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                      session.vi, lastEvent, IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, "PXI_Trig6"),
                  VI_SUCCESS);
        const ViInt32 handle = session.create(128);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, QXFGEN_VAL_OUTPUT_FREQ_LIST),
                  VI_SUCCESS);
        const ViInt64 none = 0;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, "m1", handle, 0, &none, "PFI3"),
                  VI_SUCCESS);
        const std::string made = sparseMarkerDestinations(session);
        EXPECT_EQ(made.find("PXI_Trig6"), std::string::npos) << made;
        EXPECT_NE(made.find("Marker0=PFI3"), std::string::npos) << made;
        EXPECT_EQ(commit(session.vi), kErrorNoFrequencyList);
        EXPECT_EQ(sparseMarkerDestinations(session), made) << "after a refused commit";
        EXPECT_EQ(initiate(session.vi), kErrorNoFrequencyList);
        EXPECT_EQ(sparseMarkerDestinations(session), made) << "after a refused start";
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
        EXPECT_EQ(initiate(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
        EXPECT_EQ(sparseMarkerDestinations(session), made) << "after a start";
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi), VI_SUCCESS);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                      session.vi, lastEvent, IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, "PXI_Trig6"),
                  VI_SUCCESS);
        EXPECT_EQ(sparseMarkerDestinations(session).find("PFI3"), std::string::npos)
            << "a destination set after the marker was made moves it, read on every event";
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(session.vi), VI_SUCCESS);
        EXPECT_EQ(commit(session.vi), VI_SUCCESS);
        EXPECT_EQ(sparseMarkerDestinations(session).find("PXI_Trig6"), std::string::npos)
            << "disabled after the destination was set";
    }
}

}  // namespace refusedStart
}  // namespace
}  // namespace qxtest
