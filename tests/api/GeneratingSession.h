#pragma once

// A simulated session of the loaded plug-in started in one of its output modes, for the suites that change
// it while it generates.
#include <string>
#include <vector>

#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {

// The output modes a session generates in, each with what it needs to start.
struct OutputMode {
    const char* name;
    ViInt32 mode;
};

inline constexpr OutputMode kOutputModes[] = {
    {"arbitrary waveform", QXFGEN_VAL_OUTPUT_ARB},
    {"sequence", QXFGEN_VAL_OUTPUT_SEQ},
    {"script", QXFGEN_VAL_OUTPUT_SCRIPT},
    {"standard function", QXFGEN_VAL_OUTPUT_FUNC},
    {"frequency list", QXFGEN_VAL_OUTPUT_FREQ_LIST},
};

// A session of one model holding a waveform, a sequence, a script and two frequency lists, configured to
// generate in one output mode on every channel.
class GeneratingSession : public ModelSession {
public:
    GeneratingSession(const std::string& model, ViInt32 mode) : ModelSession(model), mode_(mode) {
        const ViInt32 waveform = create(256);
        createNamed("n", 256);
        const ViInt32 loops = 1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 1, &waveform, &loops, &sequence_),
                  VI_SUCCESS);
        const ViReal64 frequencies[2] = {1e6, 2e6};
        const ViReal64 durations[2] = {1e-3, 1e-3};
        for (ViInt32& list : lists)
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 2, frequencies,
                                                             durations, &list),
                      VI_SUCCESS);
        configure(waveform);
    }

    ViStatus start() { return initiate(vi); }
    ViStatus abort() { return QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi); }
    // Another output mode than the session's: a change that is never made on the fly.
    ViStatus changeOutputMode() {
        const ViInt32 other = mode_ == QXFGEN_VAL_OUTPUT_ARB ? QXFGEN_VAL_OUTPUT_FUNC : QXFGEN_VAL_OUTPUT_ARB;
        return QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, other);
    }
    ViBoolean isDone() {
        ViBoolean done = VI_TRUE;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsDone)(vi, &done), VI_SUCCESS);
        return done;
    }
    ViInt32 hardwareState() {
        ViInt32 state = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetHardwareState)(vi, &state), VI_SUCCESS);
        return state;
    }
    // Each channel's name, in the session's order.
    std::vector<std::string> channelNames() {
        ViInt32 count = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &count),
                  VI_SUCCESS);
        std::vector<std::string> names;
        for (ViInt32 index = 1; index <= count; ++index) {
            ViChar name[64] = {};
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetChannelName)(vi, index, sizeof name, name), VI_SUCCESS);
            names.emplace_back(name);
        }
        return names;
    }

    ViInt32 lists[2] = {-1, -1};

private:
    void configure(ViInt32 waveform) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, mode_), VI_SUCCESS);
        switch (mode_) {
            case QXFGEN_VAL_OUTPUT_ARB:
                play(waveform);
                break;
            case QXFGEN_VAL_OUTPUT_SEQ:
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(vi, "", sequence_, 1.0, 0.0),
                          VI_SUCCESS);
                break;
            case QXFGEN_VAL_OUTPUT_SCRIPT:
                playScript("script s generate n end script", "s");
                break;
            case QXFGEN_VAL_OUTPUT_FUNC:
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(vi, "", QXFGEN_VAL_WFM_SINE, 1.0,
                                                                            0.0, 1e6, 0.0),
                          VI_SUCCESS);
                break;
            case QXFGEN_VAL_OUTPUT_FREQ_LIST:
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(vi, "", lists[0], 1.0, 0.0, 0.0),
                          VI_SUCCESS);
                break;
        }
    }

    ViInt32 mode_;
    ViInt32 sequence_ = -1;
};

}  // namespace qxtest
