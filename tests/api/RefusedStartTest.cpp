// A commit or a start refused for what the user gave leaves a session that starts once the user has
// corrected it, whatever the correction: an attribute, a marker's indexes, a waveform or a script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/api/MemoryExportsTest.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace refusedStart {

constexpr ViStatus kMarkerPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);
constexpr ViStatus kStreamingWaveformTooShort = static_cast<ViStatus>(0xBFFA8299);
constexpr ViStatus kNoSingleUnnamedWaveform = static_cast<ViStatus>(0xBFFA4016);
constexpr ViStatus kScriptWaveformNotInMemory = static_cast<ViStatus>(0xBFFA9140);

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
        {"a streaming waveform too short",
         [](ModelSession& s) {
             s.createNamed("a", 64);
             s.createNamed("long", 4096);
             s.playScript("script s generate a end script", "s");
             s.stream("a");
         },
         initiate, kStreamingWaveformTooShort, [](ModelSession& s) { s.stream("long"); }},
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

}  // namespace refusedStart
}  // namespace
}  // namespace qxtest
