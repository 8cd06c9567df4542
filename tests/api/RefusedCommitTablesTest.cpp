// A refused commit or start leaves the sparse markers the verify writes as they were, and the corrected
// session commits and starts.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/api/MemoryExportsTest.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace refusedCommitTables {

// The cast is needed because the literal 0xBFFA829C does not fit a signed 32-bit ViStatus as a
// positive number; as a status it is negative, like the other refusals.
constexpr ViStatus kMarkerPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);

ViStatus setSampleRate(ModelSession& s, ViReal64 rate) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "", QXFGEN_ATTR_ARB_SAMPLE_RATE, rate);
}

ViStatus setDigitalFilter(ModelSession& s, ViBoolean enabled) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(s.vi, "", QXFGEN_ATTR_DIGITAL_FILTER_ENABLED,
                                                         enabled);
}

ViStatus setLoadImpedance(ModelSession& s, ViReal64 ohms) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, ohms);
}

// A commit refused by the marker position itself or by any later check leaves the sparse markers as they
// were (the position makes none of its own), the start is refused alike, and the corrected session commits
// and starts.
TEST(RefusedCommit, LeavesEveryMarkerAsItWasAndTheCorrectedSessionStarts) {
    // One row: `arrange` brings the session into the refused state, `code` is what commit and
    // start must both answer, and `correct` takes away the cause. The functions return void
    // because a gtest ASSERT can stand only in a function that does.
    struct Case {
        const char* what;
        std::function<void(ModelSession&)> arrange;
        ViStatus code;
        std::function<void(ModelSession&)> correct;
    };
    // Setting -1 withdraws the position. A failed ASSERT in here leaves the lambda, not the test,
    // which then goes on with its own checks.
    const auto noPosition = [](ModelSession& s) { ASSERT_EQ(s.setMarkerPosition(-1), VI_SUCCESS); };
    const Case cases[] = {
        {"a marker position past a waveform without a marker",
         [](ModelSession& s) {
             // The 4096 samples have the indexes 0 to 4095, so 5000 lies past the end. The set
             // itself succeeds; the position is checked against the waveform at the commit.
             s.play(s.create(4096));
             ASSERT_EQ(s.setMarkerPosition(5000), VI_SUCCESS);
         },
         kMarkerPastTheWaveform, noPosition},
        {"a marker position on a waveform that the user's marker was then set on",
         [](ModelSession& s) {
             // The order is the point of the row: the position is taken while the waveform has no
             // marker, and the user's marker comes after it.
             const ViInt32 handle = s.create(8192);
             s.play(handle);
             ASSERT_EQ(s.setMarkerPosition(100), VI_SUCCESS);
             s.mark("user", handle, {0, 10, 20});
         },
         kIviInvalidValue, noPosition},
        {"a marker position the waveform takes, and the digital filter off below the sample rate it takes",
         [](ModelSession& s) {
             // The first commit must succeed with the rate at 0.6, so that turning the filter off
             // is the one thing left to refuse. The correction turns it on again and leaves the
             // position at 100.
             s.play(s.create(8192));
             ASSERT_EQ(s.setMarkerPosition(100), VI_SUCCESS);
             ASSERT_EQ(setSampleRate(s, 0.6), VI_SUCCESS);
             ASSERT_EQ(commit(s.vi), VI_SUCCESS);
             ASSERT_EQ(setDigitalFilter(s, VI_FALSE), VI_SUCCESS);
         },
         kIviInvalidValue, [](ModelSession& s) { ASSERT_EQ(setDigitalFilter(s, VI_TRUE), VI_SUCCESS); }},
        {"a marker position on a waveform without a marker, and a load impedance the gain does not fit",
         [](ModelSession& s) {
             // Position 100 fits in 4096 samples, so the refusal comes from the impedance, a check
             // apart from the marker's. The correction withdraws the position too.
             s.play(s.create(4096));
             ASSERT_EQ(s.setMarkerPosition(100), VI_SUCCESS);
             ASSERT_EQ(setLoadImpedance(s, 0.1), VI_SUCCESS);
         },
         kIviInvalidValue,
         [&](ModelSession& s) {
             noPosition(s);
             ASSERT_EQ(setLoadImpedance(s, -1.0), VI_SUCCESS);
         }},
    };
    for (const char* model : kModels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            ModelSession session(model);
            c.arrange(session);
            // Taken after `arrange`, so a marker the user set there is part of what must stay.
            const Markers before = session.markers();
            // The second commit shows that neither refusal before it changed the answer or the
            // markers.
            for (ViStatus (*step)(ViSession) : {commit, initiate, commit}) {
                EXPECT_EQ(step(session.vi), c.code);
                EXPECT_EQ(session.markers(), before);
            }
            c.correct(session);
            EXPECT_EQ(commit(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
            EXPECT_EQ(initiate(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
            // The accepted commit and start are held to the same markers as the refused ones.
            EXPECT_EQ(session.markers(), before);
        }
    }
}

}  // namespace refusedCommitTables
}  // namespace
}  // namespace qxtest
