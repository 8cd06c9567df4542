// A limit that ties two attributes waits for the commit, whose refusal names both with their values under
// a code of the user's configuration; a Check of either attribute answers from the same state what the Set
// and the commit would, code and text. A value its attribute refuses whatever the others hold (a waveform
// too short to stream, a deleted waveform's handle) is refused at the Set, as the Check refuses it.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/api/AttributeValues.h"
#include "tests/api/CallAnswer.h"
#include "tests/api/MemoryExportsTest.h"
#include "tests/api/ModelSession.h"

namespace qxtest {
namespace {
namespace tiedAttributes {

using ::testing::HasSubstr;

ViStatus checkAttribute(ViSession vi, const char* channel, ViAttr id, ViInt32 type,
                        const std::string& value) {
    switch (type) {
        case IVI_VAL_INT32:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi, channel, id, std::stoi(value));
        case IVI_VAL_REAL64:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(vi, channel, id, std::stod(value));
        default:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, channel, id, value.c_str());
    }
}

// The codes of the board's own faults, which no user's value may meet.
bool isTheBoardsCode(ViStatus status) {
    return status == static_cast<ViStatus>(0xBFFA0000) || status == static_cast<ViStatus>(0xBFFA0001) ||
           status == static_cast<ViStatus>(0xBFFA9178);
}

struct Write {
    const char* channel;
    ViAttr id;
    ViInt32 type;
};

struct TieCase {
    const char* what;
    const char* model;
    // Brings a fresh session to the state the write starts from; the value written, as text.
    std::function<std::string(ModelSession&)> prepare;
    Write write;
    // What the refusal names: both attributes and their values.
    std::vector<std::string> named;
};

std::string inFunctionMode(ModelSession& s, const char* value) {
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_FUNC), VI_SUCCESS);
    EXPECT_EQ(commit(s.vi), VI_SUCCESS);
    return value;
}

std::string playing(ModelSession& s, ViInt32 samples, const char* value) {
    s.play(s.create(samples));
    EXPECT_EQ(commit(s.vi), VI_SUCCESS);
    return value;
}

const TieCase kTies[] = {
    {"a stepped trigger in function mode",
     "6634 (1CH)",
     [](ModelSession& s) { return inFunctionMode(s, "3"); },
     {"", QXFGEN_ATTR_TRIGGER_MODE, IVI_VAL_INT32},
     {"Trigger Mode", "QXFGEN_VAL_STEPPED", "Output Mode", "QXFGEN_VAL_OUTPUT_FUNC"}},
    {"a single trigger in function mode",
     "6634 (2CH)",
     [](ModelSession& s) { return inFunctionMode(s, "1"); },
     {"", QXFGEN_ATTR_TRIGGER_MODE, IVI_VAL_INT32},
     {"Trigger Mode", "QXFGEN_VAL_SINGLE", "Output Mode", "QXFGEN_VAL_OUTPUT_FUNC"}},
    {"a burst trigger in function mode",
     "6634 (1CH)",
     [](ModelSession& s) { return inFunctionMode(s, "4"); },
     {"", QXFGEN_ATTR_TRIGGER_MODE, IVI_VAL_INT32},
     {"Trigger Mode", "QXFGEN_VAL_BURST", "Output Mode"}},
    {"function mode under a stepped trigger",
     "6634 (1CH)",
     [](ModelSession& s) {
         EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "", QXFGEN_ATTR_TRIGGER_MODE,
                                                               QXFGEN_VAL_STEPPED),
                   VI_SUCCESS);
         EXPECT_EQ(commit(s.vi), VI_SUCCESS);
         return std::to_string(QXFGEN_VAL_OUTPUT_FUNC);
     },
     {"", QXFGEN_ATTR_OUTPUT_MODE, IVI_VAL_INT32},
     {"Trigger Mode", "QXFGEN_VAL_STEPPED", "Output Mode", "QXFGEN_VAL_OUTPUT_FUNC"}},
    {"a load of 0.1 ohm under the gain",
     "6634 (1CH)",
     [](ModelSession& s) { return playing(s, 4096, "0.1"); },
     {"0", QXFGEN_ATTR_LOAD_IMPEDANCE, IVI_VAL_REAL64},
     {"Gain", "Invalid Value: 1.0", "Load Impedance", "Value: 100.0e-3"}},
    {"a load of 0.1 ohm under the amplitude",
     "6634 (2CH)",
     [](ModelSession& s) {
         EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "1", QXFGEN_ATTR_FUNC_WAVEFORM,
                                                               QXFGEN_VAL_WFM_SINE),
                   VI_SUCCESS);
         EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "1", QXFGEN_ATTR_FUNC_AMPLITUDE, 1.0),
                   VI_SUCCESS);
         return inFunctionMode(s, "0.1");
     },
     {"1", QXFGEN_ATTR_LOAD_IMPEDANCE, IVI_VAL_REAL64},
     {"Amplitude", "Invalid Value: 1.0", "Load Impedance", "Value: 100.0e-3"}},
    {"a gain below the offset",
     "6634 (1CH)",
     [](ModelSession& s) {
         playing(s, 4096, "");
         EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_ARB_OFFSET, 0.5),
                   VI_SUCCESS);
         EXPECT_EQ(commit(s.vi), VI_SUCCESS);
         return std::string("0.25");
     },
     {"0", QXFGEN_ATTR_ARB_GAIN, IVI_VAL_REAL64},
     {"Offset", "Invalid Value: 500.0e-3", "Gain", "Value: 250.0e-3"}},
    {"a marker position past the waveform played",
     "6634 (1CH)",
     [](ModelSession& s) { return playing(s, 128, "128"); },
     {"0", QXFGEN_ATTR_ARB_MARKER_POSITION, IVI_VAL_INT32},
     {"Marker Position", "128", "Arbitrary Waveform Handle"}},
    {"a waveform shorter than the marker position",
     "6634 (2CH)",
     [](ModelSession& s) {
         playing(s, 4096, "");
         EXPECT_EQ(s.setMarkerPosition(200), VI_SUCCESS);
         EXPECT_EQ(commit(s.vi), VI_SUCCESS);
         return std::to_string(s.create(128));
     },
     {"0", QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, IVI_VAL_INT32},
     {"Marker Position", "200", "Arbitrary Waveform Handle"}},
};

// Two sessions brought to one state: the Check in one, the Set and the commit in the other.
TEST(TiedAttributes, TheCommitRefusesNamingBothAndTheCheckAnswersAlike) {
    for (const TieCase& tie : kTies) {
        SCOPED_TRACE(tie.what);
        Answer checked;
        {
            ModelSession s(tie.model);
            const std::string value = tie.prepare(s);
            checked =
                answerOf(s.vi, checkAttribute(s.vi, tie.write.channel, tie.write.id, tie.write.type, value));
        }
        ModelSession s(tie.model);
        const std::string value = tie.prepare(s);
        EXPECT_EQ(setAttribute(s.vi, tie.write.channel, tie.write.id, tie.write.type, value), VI_SUCCESS)
            << answerOf(s.vi, VI_SUCCESS - 1);
        const Answer committed = answerOf(s.vi, commit(s.vi));
        EXPECT_LT(committed.code, VI_SUCCESS);
        EXPECT_FALSE(isTheBoardsCode(committed.code)) << committed;
        for (const std::string& named : tie.named)
            EXPECT_THAT(committed.text, HasSubstr(named));
        EXPECT_EQ(checked, committed);
    }
}

// A streamed waveform keeps margins on either side of its write position; one too short for them is
// refused by the Set that names it, whatever else the session holds, and the attribute stays as it was.
TEST(TiedAttributes, AWaveformTooShortToStreamIsRefusedAtTheSet) {
    struct Case {
        ViAttr id;
        ViInt32 type;
        std::function<std::string(ModelSession&)> make;  // the short waveform; its name or handle
        const char* named;
    };
    const Case cases[] = {
        {QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, IVI_VAL_STRING,
         [](ModelSession& s) {
             s.createNamed("short", 100);
             return std::string("short");
         },
         "Streaming Waveform Name"},
        {QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, IVI_VAL_INT32,
         [](ModelSession& s) { return std::to_string(s.create(100)); }, "Streaming Waveform Handle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        ModelSession s("6634 (1CH)");
        const std::string value = c.make(s);
        const Reading before = readAttribute(s.vi, "", c.id, c.type);
        const Answer checked = answerOf(s.vi, checkAttribute(s.vi, "", c.id, c.type, value));
        const Answer set = answerOf(s.vi, setAttribute(s.vi, "", c.id, c.type, value));
        EXPECT_EQ(set.code, static_cast<ViStatus>(0xBFFA8299)) << set;
        EXPECT_THAT(set.text, HasSubstr(c.named));
        EXPECT_EQ(checked, set);
        EXPECT_EQ(readAttribute(s.vi, "", c.id, c.type), before);
        EXPECT_EQ(commit(s.vi), VI_SUCCESS);
    }
}

// The handle of a waveform just deleted names nothing the session holds: every attribute that names a
// waveform by its handle refuses it at the Set as a handle never made (and the Check alike), and keeps what
// it held; so no waveform made later under the handle again is named without the user's word.
TEST(DeletedWaveformHandle, IsRefusedAsOneNeverMadeByEveryAttributeThatNamesAWaveform) {
    const Write writes[] = {{"Marker0", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, IVI_VAL_INT32},
                            {"", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, IVI_VAL_INT32},
                            {"0", QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, IVI_VAL_INT32}};
    for (const Write& write : writes) {
        SCOPED_TRACE(write.id);
        ModelSession s("6634 (1CH)");
        s.create(4096);
        const ViInt32 deleted = s.create(4096);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, deleted), VI_SUCCESS);
        const std::string value = std::to_string(deleted);
        const Reading before = readAttribute(s.vi, write.channel, write.id, write.type);
        const Answer neverMade =
            answerOf(s.vi, setAttribute(s.vi, write.channel, write.id, write.type, "4242"));
        const Answer checked =
            answerOf(s.vi, checkAttribute(s.vi, write.channel, write.id, write.type, value));
        const Answer set = answerOf(s.vi, setAttribute(s.vi, write.channel, write.id, write.type, value));
        EXPECT_LT(set.code, VI_SUCCESS);
        EXPECT_EQ(set.code, neverMade.code) << set << neverMade;
        EXPECT_EQ(checked, set);
        EXPECT_EQ(readAttribute(s.vi, write.channel, write.id, write.type), before);
    }
}

// What a deletion leaves of a marker event stays as it is: a waveform made after it, under whatever handle,
// is not named by the event, and an unrelated refused call changes none of its readings.
TEST(DeletedWaveformHandle, LeavesTheMarkerEventNamingNothingThroughLaterCalls) {
    ModelSession s("6634 (1CH)");
    s.mark("mkA", s.create(4096), {10});
    const ViInt32 deleted = s.create(4096);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, deleted), VI_SUCCESS);
    EXPECT_NE(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "Marker0",
                                                          IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, deleted),
              VI_SUCCESS);
    Ivi_ClearErrorInfo(s.vi);
    const auto readings = [&] {
        return std::vector<Reading>{
            readAttribute(s.vi, "Marker0", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, IVI_VAL_INT32),
            readAttribute(s.vi, "Marker0", IVIFGEN_ATTR_SPARSEMARKER_COUNT, IVI_VAL_INT32),
            readAttribute(s.vi, "Marker0", IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, IVI_VAL_STRING)};
    };
    const std::vector<Reading> afterDeletion = readings();
    EXPECT_NE(afterDeletion[0].value, std::to_string(deleted));
    s.createNamed("named", 4096);
    EXPECT_EQ(readings(), afterDeletion);
    const ViInt64 negative = -5;
    EXPECT_NE(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(s.vi, "mkA", 1, &negative), VI_SUCCESS);
    Ivi_ClearErrorInfo(s.vi);
    EXPECT_EQ(readings(), afterDeletion);
    EXPECT_EQ(commit(s.vi), VI_SUCCESS);
    EXPECT_EQ(readings(), afterDeletion);
}

}  // namespace tiedAttributes
}  // namespace
}  // namespace qxtest
