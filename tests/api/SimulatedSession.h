#pragma once

// A session of the loaded plug-in on a simulated two-channel board, opened as an application opens it,
// and what the IVI engine keeps of its last failure.
#include <gtest/gtest.h>

#include <string>

#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/LoadedPlugin.h"

namespace qxtest {

// The codes the waveform, sequence, script, frequency-list and marker functions answer.
constexpr ViStatus kInternalError = static_cast<ViStatus>(0xBFFA0000);
constexpr ViStatus kInvalidParameter = static_cast<ViStatus>(0xBFFA000F);
constexpr ViStatus kInvalidValue = static_cast<ViStatus>(0xBFFA0010);
constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFA0011);
constexpr ViStatus kItemExists = static_cast<ViStatus>(0xBFFA0017);
constexpr ViStatus kUnknownItem = static_cast<ViStatus>(0xBFFA0019);
constexpr ViStatus kUnknownChannel = static_cast<ViStatus>(0xBFFA0020);
constexpr ViStatus kNullPointer = static_cast<ViStatus>(0xBFFA0058);
constexpr ViStatus kDeviceIsRunning = static_cast<ViStatus>(0xBFFA2001);
constexpr ViStatus kSizeTooLarge = static_cast<ViStatus>(0xBFFA2005);

// The attributes that select arbitrary waveforms and sequences.
constexpr ViAttr kArbWaveformHandle = 1250201;
constexpr ViAttr kArbGain = 1250202;
constexpr ViAttr kArbOffset = 1250203;
constexpr ViAttr kArbSampleRate = 1250204;
constexpr ViAttr kArbSequenceHandle = 1250211;

// The primary error and the elaboration the engine keeps for a handle; reading clears them.
struct StoredError {
    ViStatus code = 0;
    std::string elaboration;
};

inline StoredError takeStoredError(ViSession vi) {
    StoredError stored;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE] = {};
    Ivi_GetErrorInfo(vi, &stored.code, VI_NULL, elaboration);
    stored.elaboration = elaboration;
    return stored;
}

class SimulatedSession : public ::testing::Test {
protected:
    SimulatedSession() {
        qxsysapi::testing::reset();
        Ivi_ClearErrorInfo(VI_NULL);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                          "Simulate=1,DriverSetup=Model:6634 (2CH)", &vi_),
                  VI_SUCCESS);
    }
    ~SimulatedSession() override {
        QX_PLUGIN(qxFgenVelmar_close)(vi_);
        qxsysapi::testing::reset();
    }

    ViReal64 real64(const char* channel, ViAttr id) {
        ViReal64 value = 0.0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi_, channel, id, &value), VI_SUCCESS) << id;
        return value;
    }
    ViInt32 int32(const char* channel, ViAttr id) {
        ViInt32 value = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi_, channel, id, &value), VI_SUCCESS) << id;
        return value;
    }

    ViSession vi_ = VI_NULL;
};

}  // namespace qxtest
