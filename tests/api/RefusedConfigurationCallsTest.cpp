// A configuration call refused while the session generates changes nothing: the writes it made before the
// refused one are put back, on every channel, and the refusal is what the caller gets. A call that is
// taken still applies all its values.
#include <functional>
#include <string>
#include <vector>

#include "tests/api/GeneratingSession.h"

namespace {

using qxtest::GeneratingSession;

// The attributes of the function generator that the calls below write.
constexpr ViAttr kFunctionAttributes[] = {QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_ATTR_FUNC_AMPLITUDE,
                                          QXFGEN_ATTR_FUNC_DC_OFFSET, QXFGEN_ATTR_FUNC_FREQUENCY,
                                          QXFGEN_ATTR_FUNC_START_PHASE};

// Every function attribute on every channel, as the application reads it.
std::vector<std::string> functionValues(GeneratingSession& session) {
    // Gives one string per channel and attribute, so ten strings for two channels. The status is
    // part of the string: a read that begins to fail shows as a difference in the comparison
    // instead of ending the helper.
    std::vector<std::string> values;
    for (const std::string& channel : session.channelNames())
        for (ViAttr id : kFunctionAttributes) {
            ViStatus status = VI_SUCCESS;
            std::string value;
            // The waveform is read with the ViInt32 getter and the other attributes with the
            // ViReal64 one, as the getter has to match the attribute's type.
            if (id == QXFGEN_ATTR_FUNC_WAVEFORM) {
                ViInt32 number = -1;
                status =
                    QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, channel.c_str(), id, &number);
                value = std::to_string(number);
            } else {
                // The preset -1.0 gives a failed read a fixed text, so two failed reads compare
                // equal instead of showing leftover memory.
                ViReal64 number = -1.0;
                status =
                    QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(session.vi, channel.c_str(), id, &number);
                value = std::to_string(number);
            }
            values.push_back("channel " + channel + " attribute " + std::to_string(id) + ": " +
                             std::to_string(status) + " " + value);
        }
    return values;
}

// One row of the refusal table. `mode` is the output mode the session is made with, and `call`
// returns the driver's status untouched so that the test can judge it.
struct RefusedCall {
    const char* what;
    ViInt32 mode;
    // The call's refusal needs a second channel, made different by `prepare` while generating.
    bool needsTwoChannels;
    std::function<ViStatus(GeneratingSession&)> call;
    // The default does nothing and answers VI_SUCCESS, so the test can run and assert `prepare`
    // for rows that need no preparation.
    std::function<ViStatus(GeneratingSession&)> prepare = [](GeneratingSession&) { return VI_SUCCESS; };
};

// The empty channel string addresses the channels together, and the start phase is fixed at 0.0. A
// row varies the other values to choose which write is refused.
ViStatus standardWaveform(GeneratingSession& s, ViInt32 waveform, ViReal64 amplitude, ViReal64 dcOffset,
                          ViReal64 frequency) {
    return QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(s.vi, "", waveform, amplitude, dcOffset,
                                                             frequency, 0.0);
}

// Changes the second channel alone. A frequency of 60e6 written to both is then refused for the
// square on channel 1, after channel 0 may already have taken it, and that is the write to be put
// back.
ViStatus squareOnTheSecondChannel(GeneratingSession& s) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "1", QXFGEN_ATTR_FUNC_WAVEFORM,
                                                       QXFGEN_VAL_WFM_SQUARE);
}

// The first two rows fail on a late value of one call, after earlier values were written; the last
// two fail on a later channel with one value. Together they cover putting back across attributes
// and across channels.
const RefusedCall kRefusedCalls[] = {
    {"a square faster than the board plays one, after its other values", QXFGEN_VAL_OUTPUT_ARB, false,
     [](GeneratingSession& s) { return standardWaveform(s, QXFGEN_VAL_WFM_SQUARE, 1.0, 0.0, 60e6); }},
    {"an offset the function refuses, after its waveform and amplitude", QXFGEN_VAL_OUTPUT_FUNC, false,
     [](GeneratingSession& s) { return standardWaveform(s, QXFGEN_VAL_WFM_SQUARE, 0.5, 5.0, 2e6); }},
    {"one frequency on every channel, too fast for the square of the second", QXFGEN_VAL_OUTPUT_ARB, true,
     [](GeneratingSession& s) { return QX_PLUGIN(qxFgenVelmar_ConfigureFrequency)(s.vi, "", 60e6); },
     squareOnTheSecondChannel},
    {"a Set of that frequency on every channel", QXFGEN_VAL_OUTPUT_ARB, true,
     [](GeneratingSession& s) {
         return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "", QXFGEN_ATTR_FUNC_FREQUENCY, 60e6);
     },
     squareOnTheSecondChannel},
};

TEST(RefusedConfigurationCalls, PutBackWhatTheirEarlierWritesChanged) {
    for (const char* model : qxtest::kModels)
        for (const RefusedCall& refused : kRefusedCalls) {
            SCOPED_TRACE(std::string(model) + ": " + refused.what);
            GeneratingSession session(model, refused.mode);
            // The channel names come from the open session, so the row can be skipped only after
            // it is made. A model with one channel has no channel "1" to prepare.
            if (refused.needsTwoChannels && session.channelNames().size() < 2)
                continue;
            // The order matters: the session must be generating before `prepare` and the call, and
            // the snapshot must follow `prepare`, or the square set there would count as a change
            // made by the refused call.
            ASSERT_EQ(session.start(), VI_SUCCESS);
            ASSERT_EQ(refused.prepare(session), VI_SUCCESS);
            const std::vector<std::string> before = functionValues(session);
            EXPECT_EQ(refused.call(session), qxtest::kIviInvalidValue);
            EXPECT_EQ(functionValues(session), before);
            // The refused call must not stop the generation either.
            EXPECT_EQ(session.isDone(), VI_FALSE);
        }
}

// The counterpart of the refusals: a driver that ignored or undid every call while generating
// would leave the values unchanged too, and this test tells the two apart.
TEST(RefusedConfigurationCalls, ATakenCallAppliesEveryValueOnEveryChannel) {
    for (const char* model : qxtest::kModels) {
        SCOPED_TRACE(model);
        GeneratingSession session(model, QXFGEN_VAL_OUTPUT_FUNC);
        ASSERT_EQ(session.start(), VI_SUCCESS);
        EXPECT_EQ(standardWaveform(session, QXFGEN_VAL_WFM_TRIANGLE, 0.5, 0.25, 2e6), VI_SUCCESS);
        for (const std::string& channel : session.channelNames()) {
            // The presets differ from the expected values, so a getter that wrote nothing could
            // not pass the comparisons below.
            ViInt32 waveform = -1;
            ViReal64 amplitude = -1.0;
            ViReal64 offset = -1.0;
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, channel.c_str(),
                                                                  QXFGEN_ATTR_FUNC_WAVEFORM, &waveform),
                      VI_SUCCESS);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(session.vi, channel.c_str(),
                                                                   QXFGEN_ATTR_FUNC_AMPLITUDE, &amplitude),
                      VI_SUCCESS);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(session.vi, channel.c_str(),
                                                                   QXFGEN_ATTR_FUNC_DC_OFFSET, &offset),
                      VI_SUCCESS);
            EXPECT_EQ(waveform, QXFGEN_VAL_WFM_TRIANGLE) << channel;
            // Exact comparison works here because 0.5 and 0.25 have exact binary forms.
            EXPECT_EQ(amplitude, 0.5) << channel;
            EXPECT_EQ(offset, 0.25) << channel;
        }
        EXPECT_EQ(session.isDone(), VI_FALSE);
    }
}

}  // namespace
