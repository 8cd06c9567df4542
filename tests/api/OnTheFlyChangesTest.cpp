// A change made on the fly keeps the session generating, in every output mode and on every channel: the
// board is not done, its state is what it was, and a change that is never made on the fly is refused as
// while generating. A change the session refuses keeps it generating too, and no change ends the run of a
// streaming waveform: the space read while it runs and the rewind at the abort are as with no change.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/api/GeneratingSession.h"
#include "tests/api/ModelSession.h"

namespace {

using qxtest::GeneratingSession;

// One row of the table both table-driven tests run: `what` labels a failure, and `make` is called
// while the session generates.
struct Change {
    const char* what;
    // The change on one channel; what it answers is expected to be `answer`.
    std::function<ViStatus(GeneratingSession&, const char* channel)> make;
    // Success by default, so a row names a code only where the session is expected to refuse the
    // change.
    ViStatus answer = VI_SUCCESS;
};

// The lambda captures id and value by value because the row stays in a static table long after
// this call returns.
Change real64(const char* what, ViAttr id, ViReal64 value, ViStatus answer = VI_SUCCESS) {
    return {what,
            [id, value](GeneratingSession& s, const char* channel) {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, channel, id, value);
            },
            answer};
}

Change int32(const char* what, ViAttr id, ViInt32 value, ViStatus answer = VI_SUCCESS) {
    return {what,
            [id, value](GeneratingSession& s, const char* channel) {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, channel, id, value);
            },
            answer};
}

// Takes no answer: the initializer leaves that member out, so these rows expect VI_SUCCESS.
Change boolean(const char* what, ViAttr id, ViBoolean value) {
    return {what, [id, value](GeneratingSession& s, const char* channel) {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(s.vi, channel, id, value);
            }};
}

// Built on the first call and shared by the tests. Row order matters, because one session goes
// through the whole table and nothing undoes a row: "output off", for instance, is not switched
// back on before the rows after it. The function rows also run in modes that play no standard
// function and must be accepted there too.
const std::vector<Change>& changes() {
    static const std::vector<Change> table = {
        boolean("digital filter off", QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, VI_FALSE),
        boolean("analog filter on", QXFGEN_ATTR_ANALOG_FILTER_ENABLED, VI_TRUE),
        boolean("output off", QXFGEN_ATTR_OUTPUT_ENABLED, VI_FALSE),
        real64("load impedance", QXFGEN_ATTR_LOAD_IMPEDANCE, 50.0),
        real64("digital gain", QXFGEN_ATTR_DIGITAL_GAIN, 0.5),
        real64("arbitrary gain", QXFGEN_ATTR_ARB_GAIN, 0.5),
        real64("arbitrary offset", QXFGEN_ATTR_ARB_OFFSET, 0.1),
        int32("function waveform", QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_VAL_WFM_SQUARE),
        real64("function amplitude", QXFGEN_ATTR_FUNC_AMPLITUDE, 0.5),
        real64("function offset", QXFGEN_ATTR_FUNC_DC_OFFSET, 0.1),
        real64("function frequency", QXFGEN_ATTR_FUNC_FREQUENCY, 2e6),
        real64("function start phase", QXFGEN_ATTR_FUNC_START_PHASE, 90.0),
        real64("function duty cycle", QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 40.0),
        {"another frequency list, refused as ConfigureFreqList refuses it",
         [](GeneratingSession& s, const char* channel) {
             // The expected code is the one for a running device, so the handle has to be a list
             // the session really holds; an unknown handle could be refused for another reason.
             return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, channel, QXFGEN_ATTR_FREQ_LIST_HANDLE,
                                                                s.lists[1]);
         },
         qxtest::kErrorDeviceIsRunning},
        {"ConfigureFrequency",
         [](GeneratingSession& s, const char* channel) {
             return QX_PLUGIN(qxFgenVelmar_ConfigureFrequency)(s.vi, channel, 2e6);
         }},
        {"ConfigureStandardWaveform",
         [](GeneratingSession& s, const char* channel) {
             // Shape, amplitude 0.5, offset 0.1, frequency 2e6 and start phase 45 change in a
             // single call, where the attribute rows above change one at a time.
             return QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(s.vi, channel, QXFGEN_VAL_WFM_TRIANGLE,
                                                                      0.5, 0.1, 2e6, 45.0);
         }},
        {"DefineUserStandardWaveform",
         [](GeneratingSession& s, const char* channel) {
             // The vector is sized by the same constant that is passed as the count, so the two
             // must be changed together.
             std::vector<ViReal64> samples(QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, 0.5);
             return QX_PLUGIN(qxFgenVelmar_DefineUserStandardWaveform)(
                 s.vi, channel, QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, samples.data());
         }},
        {"ClearUserStandardWaveform",
         [](GeneratingSession& s, const char* channel) {
             // Stays after the row that defines a user waveform on the same channel, so that there
             // is one to clear.
             return QX_PLUGIN(qxFgenVelmar_ClearUserStandardWaveform)(s.vi, channel);
         }},
        int32("terminal configuration the board lacks", QXFGEN_ATTR_TERMINAL_CONFIGURATION,
              QXFGEN_VAL_DIFFERENTIAL, qxtest::kIviInvalidValue),
        real64("output impedance the board lacks", QXFGEN_ATTR_OUTPUT_IMPEDANCE, 75.0,
               qxtest::kIviInvalidValue),
    };
    return table;
}

TEST(OnTheFlyChanges, KeepTheSessionGeneratingInEveryOutputMode) {
    for (const char* model : qxtest::kModels)
        for (const qxtest::OutputMode& mode : qxtest::kOutputModes) {
            // One session serves every channel and row of a mode, so a two-channel model goes
            // through the table twice, and each row meets the settings left by those before it.
            GeneratingSession session(model, mode.mode);
            for (const std::string& channel : session.channelNames())
                for (const Change& change : changes()) {
                    SCOPED_TRACE(std::string(model) + ", " + mode.name + ", channel " + channel + ": " +
                                 change.what);
                    // A fatal check, since the expectations below mean nothing unless the session
                    // is generating.
                    ASSERT_EQ(session.start(), VI_SUCCESS);
                    // Shows that the run has not ended by itself, so a done session after the
                    // change can be put down to the change.
                    ASSERT_EQ(session.isDone(), VI_FALSE);
                    // Sampled after the start and before the change: the state is compared with
                    // itself, not with a fixed value that could differ between modes.
                    const ViInt32 running = session.hardwareState();
                    EXPECT_EQ(change.make(session, channel.c_str()), change.answer);
                    EXPECT_EQ(session.isDone(), VI_FALSE);
                    EXPECT_EQ(session.hardwareState(), running);
                    // A second proof that the session still generates: changing the output mode
                    // must be refused as while running, even after a row that was itself refused.
                    EXPECT_EQ(session.changeOutputMode(), qxtest::kErrorDeviceIsRunning);
                    // Needed before the next row, which starts the session again.
                    EXPECT_EQ(session.abort(), VI_SUCCESS);
                }
        }
}

// Starts at -1, so a read that fills nothing in cannot pass for a waveform with no space left.
ViInt32 streamingSpace(GeneratingSession& session) {
    ViInt32 space = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(
                  session.vi, "0", QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM, &space),
              VI_SUCCESS);
    return space;
}

// A first run without any change gives two baselines, the space while running and the space after
// the abort. Each row then repeats the run with its change in between and must reproduce both.
// This relies on the simulated space being the same at every start, not on how much time passes
// before the read.
TEST(OnTheFlyChanges, LeaveTheRunOfAStreamingWaveformAsItWas) {
    for (const char* model : qxtest::kModels) {
        GeneratingSession session(model, QXFGEN_VAL_OUTPUT_ARB);
        // Longer than the margins a streaming waveform keeps.
        session.createNamed("streamed", 1000);
        // The waveform is written first, because the attribute refers to it by name.
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                      session.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, "streamed"),
                  VI_SUCCESS);
        ASSERT_EQ(session.start(), VI_SUCCESS);
        const ViInt32 whileRunning = streamingSpace(session);
        ASSERT_EQ(session.abort(), VI_SUCCESS);
        const ViInt32 rewound = streamingSpace(session);
        // After the abort the whole waveform is free again, all 1000 samples. Checking the
        // baseline here keeps the rows from being compared with a wrong one.
        ASSERT_EQ(rewound, 1000);
        for (const Change& change : changes()) {
            SCOPED_TRACE(std::string(model) + ": " + change.what);
            ASSERT_EQ(session.start(), VI_SUCCESS);
            // Made on channel "0" alone, the channel whose streaming waveform was set above and
            // whose space is read.
            EXPECT_EQ(change.make(session, "0"), change.answer);
            EXPECT_EQ(streamingSpace(session), whileRunning);
            EXPECT_EQ(session.abort(), VI_SUCCESS);
            EXPECT_EQ(streamingSpace(session), rewound);
        }
    }
}

// A commit before any waveform is made, then a waveform made and the start: the start runs the script that
// plays it, and a waveform written while it runs, which changes nothing the board runs, is taken.
TEST(OnTheFlyChanges, AWaveformWrittenWhileGeneratingAfterOneMadeSinceTheLastCommit) {
    // Two calls that each have to succeed on a session with no waveform yet; the rest of the test
    // is the same for both.
    const std::pair<const char*, std::function<ViStatus(ViSession)>> commits[] = {
        {"Commit", [](ViSession vi) { return QX_PLUGIN(qxFgenVelmar_Commit)(vi); }},
        {"AdjustSampleClockRelativeDelay",
         [](ViSession vi) { return QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(vi, 3e-10); }},
    };
    for (const char* model : {"6634 (1CH)", "6634 (2CH)"})
        for (const auto& [what, commit] : commits) {
            SCOPED_TRACE(std::string(model) + ", " + what);
            // A new session for each case, since a waveform left from an earlier one would defeat
            // the commit without waveforms.
            qxtest::ModelSession s(model);
            ViStatus code = 0;
            // The text is fetched only when the assertion fails, so a passing run does not read,
            // and thereby clear, the session's error.
            ASSERT_EQ(commit(s.vi), VI_SUCCESS) << qxtest::errorText(s.vi, code);
            // The handle is dropped and play is not called, so the start has to succeed with the
            // output settings of a new session.
            s.create(1000);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(s.vi), VI_SUCCESS)
                << qxtest::errorText(s.vi, code);
            // This is the check the test is for: createNamed itself expects VI_SUCCESS, so a
            // refusal while generating is recorded there.
            s.createNamed("written", 64);
            // Stops the run before the session's destructor closes it; the status is not checked.
            QX_PLUGIN(qxFgenVelmar_AbortGeneration)(s.vi);
        }
}

}  // namespace
