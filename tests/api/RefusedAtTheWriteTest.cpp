// A value the commit refuses whatever the attributes a write leaves hold is refused by that write, changing
// nothing; only a tie, whose refusal names an attribute the write did not give, waits for the commit. And the
// Check answers as the Set and the commit after it in states the attribute table does not reach.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/api/CallAnswer.h"
#include "tests/api/ContractTable.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace refusedAtTheWrite {

using Steps = std::function<void(ModelSession&)>;

void committed(ModelSession& session) {
    EXPECT_EQ(commit(session.vi), VI_SUCCESS);
}

// Frequency-list mode commits only once a list is selected.
Steps inMode(ViInt32 mode) {
    return [mode](ModelSession& session) {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, mode), VI_SUCCESS);
        if (mode != QXFGEN_VAL_OUTPUT_FREQ_LIST)
            committed(session);
    };
}

Steps setReal(ViAttr id, const char* channel, ViReal64 value) {
    return [=](ModelSession& session) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(session.vi, channel, id, value), VI_SUCCESS);
    };
}

ViStatus setInt(ViSession vi, const char* channel, ViAttr id, ViInt32 value) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, channel, id, value);
}

struct WrongWrite {
    const char* model;
    const char* what;
    Steps before;
    std::function<ViStatus(ViSession)> write;
    std::optional<ViStatus> code = std::nullopt;
    bool commits = true;
};

std::function<ViStatus(ViSession)> real(ViAttr id, const char* channel, ViReal64 value) {
    return [=](ViSession vi) { return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, channel, id, value); };
}

std::function<ViStatus(ViSession)> integer(ViAttr id, const char* channel, ViInt32 value) {
    return [=](ViSession vi) { return setInt(vi, channel, id, value); };
}

std::function<ViStatus(ViSession)> standardWaveform(ViInt32 waveform, ViReal64 amplitude, ViReal64 offset,
                                                    ViReal64 frequency) {
    return [=](ViSession vi) {
        return QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(vi, "0", waveform, amplitude, offset,
                                                                 frequency, 0.0);
    };
}

std::function<ViStatus(ViSession)> frequencyList(ViReal64 amplitude, ViReal64 offset) {
    return [=](ViSession vi) {
        const ViReal64 frequencies[] = {1e6, 2e6};
        const ViReal64 durations[] = {1e-3, 1e-3};
        ViInt32 list = -1;
        EXPECT_EQ(
            QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 2, frequencies, durations, &list),
            VI_SUCCESS);
        return QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(vi, "0", list, amplitude, offset, 0.0);
    };
}

const Steps kFresh = committed;
const double kDenormal = std::numeric_limits<double>::denorm_min();

const WrongWrite kWrongWrites[] = {
    {"6634 (2CH)", "streaming write time-out -1", kFresh, real(QXFGEN_ATTR_STREAMING_WRITE_TIMEOUT, "", -1)},
    {"6634 (2CH)", "repeat count 0", kFresh, integer(QXFGEN_ATTR_ARB_REPEAT_COUNT, "0", 0)},
    {"6634 (2CH)", "load 0", kFresh, real(QXFGEN_ATTR_LOAD_IMPEDANCE, "0", 0.0)},
    {"6634 (2CH)", "load -0", kFresh, real(QXFGEN_ATTR_LOAD_IMPEDANCE, "0", -0.0)},
    {"6634 (2CH)", "load denormal", kFresh, real(QXFGEN_ATTR_LOAD_IMPEDANCE, "", kDenormal)},
    {"6634 (2CH)", "load -50", inMode(QXFGEN_VAL_OUTPUT_FUNC), real(QXFGEN_ATTR_LOAD_IMPEDANCE, "1", -50)},
    {"6634 (2CH)", "sample rate 1e12", kFresh, real(QXFGEN_ATTR_ARB_SAMPLE_RATE, "", 1e12)},
    {"6634 (2CH)", "sample rate 1e9", kFresh, real(QXFGEN_ATTR_ARB_SAMPLE_RATE, "", 1e9)},
    {"6634 (2CH)", "sample rate 0", kFresh, real(QXFGEN_ATTR_ARB_SAMPLE_RATE, "", 0.0)},
    {"6634 (2CH)", "sample rate -0", kFresh, real(QXFGEN_ATTR_ARB_SAMPLE_RATE, "0", -0.0)},
    {"6634 (2CH)", "sample rate 1e-9", inMode(QXFGEN_VAL_OUTPUT_FUNC),
     real(QXFGEN_ATTR_ARB_SAMPLE_RATE, "", 1e-9)},
    {"6634 (2CH)", "ConfigureSampleRate 1e12", kFresh,
     [](ViSession vi) { return QX_PLUGIN(qxFgenVelmar_ConfigureSampleRate)(vi, 1e12); }},
    {"6634 (2CH)", "direct analog path", kFresh,
     integer(QXFGEN_ATTR_ANALOG_PATH, "0", QXFGEN_VAL_DIRECT_ANALOG_PATH)},
    {"6634 (2CH)", "marker position -4", kFresh, integer(QXFGEN_ATTR_ARB_MARKER_POSITION, "0", -4),
     kIviInvalidValue},
    {"6634 (1CH)", "a triangle too fast, both from one call", inMode(QXFGEN_VAL_OUTPUT_ARB),
     standardWaveform(QXFGEN_VAL_WFM_TRIANGLE, 1.0, 0.0, 34591251.3)},
    {"6634 (2CH)", "a standard waveform offset -12.5", inMode(QXFGEN_VAL_OUTPUT_FUNC),
     standardWaveform(QXFGEN_VAL_WFM_SINE, 1.0, -12.5, 1e6)},
    {"6634 (1CH)", "a frequency list offset -12.5", inMode(QXFGEN_VAL_OUTPUT_FREQ_LIST),
     frequencyList(1.0, -12.5), std::nullopt, false},
};

// An amplitude whose limits the load impedance sets is a tie: taken, and refused by the commit naming the
// load, which the call did not write.
const WrongWrite kTiesToTheLoad[] = {
    {"6634 (1CH)", "a frequency list amplitude 24.0012", inMode(QXFGEN_VAL_OUTPUT_FREQ_LIST),
     frequencyList(24.0012, 0.0)},
    {"6634 (2CH)", "a frequency list amplitude 0.001", inMode(QXFGEN_VAL_OUTPUT_FREQ_LIST),
     frequencyList(0.001, 0.0)},
    {"6634 (2CH)", "a standard waveform amplitude 24.0012", inMode(QXFGEN_VAL_OUTPUT_FUNC),
     standardWaveform(QXFGEN_VAL_WFM_SINE, 24.0012, 0.0, 1e6)},
};

// Each write is refused at once, as its refusal names only what it wrote, changes nothing, and leaves a
// session that commits.
TEST(RefusedAtTheWrite, AValueItsCommitRefusesNamingWhatItWroteAloneIsRefusedByTheWrite) {
    for (const WrongWrite& row : kWrongWrites) {
        SCOPED_TRACE(std::string(row.model) + ": " + row.what);
        ModelSession session(row.model);
        ASSERT_NE(session.create(256), -1);
        row.before(session);
        const ViSession vi = session.vi;
        const contractTable::Snapshot before = contractTable::fgenSnapshot(vi);
        const Answer written = answerOf(vi, row.write(vi));
        EXPECT_LT(written.code, VI_SUCCESS) << "taken, then: " << answerOf(vi, commit(vi));
        if (row.code) {
            EXPECT_EQ(written.code, *row.code) << written.text;
        }
        EXPECT_EQ(contractTable::snapshotDiff(before, contractTable::fgenSnapshot(vi)), "");
        if (row.commits) {
            EXPECT_EQ(answerOf(vi, commit(vi)), Answer{});
        }
    }
}

TEST(RefusedAtTheWrite, AValueTiedToTheLoadIsTakenAndItsCommitNamesTheLoad) {
    for (const WrongWrite& row : kTiesToTheLoad) {
        SCOPED_TRACE(std::string(row.model) + ": " + row.what);
        ModelSession session(row.model);
        row.before(session);
        const ViSession vi = session.vi;
        EXPECT_EQ(answerOf(vi, row.write(vi)), Answer{});
        const Answer committed = answerOf(vi, commit(vi));
        EXPECT_EQ(committed.code, kIviInvalidValue) << committed.text;
        EXPECT_NE(committed.text.find("Conflicting Properties: Load Impedance"), std::string::npos)
            << committed.text;
    }
}

struct CheckedState {
    const char* model;
    const char* what;
    Steps before;
    ViAttr attribute;
    const char* channel;
    ViInt32 value;
    bool boolean = false;
    bool generating = false;
    std::optional<ViStatus> code = std::nullopt;
};

ViStatus checkOrSet(bool check, bool boolean, ViSession vi, const char* channel, ViAttr id, ViInt32 value) {
    if (boolean)
        return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean)
                      : QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean))(vi, channel, id,
                                                                       static_cast<ViBoolean>(value));
    return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)
                  : QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32))(vi, channel, id, value);
}

void generatingAMarkedWaveform(ModelSession& session) {
    const ViInt32 handle = session.create(1024);
    const ViInt64 indexes[] = {0, 16};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, "m", handle, 2, indexes, "PFI1"),
              VI_SUCCESS);
    session.play(handle);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(session.vi), VI_SUCCESS);
}

const CheckedState kCheckedStates[] = {
    {"6634 (2CH)", "analog path 2 after a committed function mode", inMode(QXFGEN_VAL_OUTPUT_FUNC),
     QXFGEN_ATTR_ANALOG_PATH, "0", 2},
    {"6614 (1CH)", "analog path 2 after a committed function mode", inMode(QXFGEN_VAL_OUTPUT_FUNC),
     QXFGEN_ATTR_ANALOG_PATH, "", 2},
    {"6624 (2CH)", "digital filter off beside a low sample rate",
     [](ModelSession& session) {
         setReal(QXFGEN_ATTR_ARB_SAMPLE_RATE, "", 0.5258)(session);
         committed(session);
     },
     QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, "0", VI_FALSE, true},
    {"6614 (2CH)", "marker position over a sparse marker while generating", generatingAMarkedWaveform,
     QXFGEN_ATTR_ARB_MARKER_POSITION, "0", 36, false, true, kIviInvalidValue},
};

// The Check answers, code and text, what the Set and the commit after it answer.
TEST(RefusedAtTheWrite, TheCheckAnswersAsTheSetAndTheCommitInStatesOfItsOwn) {
    for (const CheckedState& row : kCheckedStates) {
        SCOPED_TRACE(std::string(row.model) + ": " + row.what);
        ModelSession session(row.model);
        row.before(session);
        const ViSession vi = session.vi;
        const Answer checked =
            answerOf(vi, checkOrSet(true, row.boolean, vi, row.channel, row.attribute, row.value));
        Answer done = answerOf(vi, checkOrSet(false, row.boolean, vi, row.channel, row.attribute, row.value));
        // While the board generates, a Set taken is applied at once.
        if (done.code >= VI_SUCCESS && !row.generating)
            done = answerOf(vi, commit(vi));
        EXPECT_EQ(checked, done);
        if (row.code) {
            EXPECT_EQ(checked.code, *row.code) << checked.text;
        }
    }
}

}  // namespace refusedAtTheWrite
}  // namespace
}  // namespace qxtest
