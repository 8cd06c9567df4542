#pragma once

// The fixture of the waveform, sequence, script, frequency-list and marker suites: the shared simulated
// session of the loaded plug-in, the codes those functions answer and what the engine keeps of a failure.
#include <gtest/gtest.h>

#include <string>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "platform/ivi/ivi.h"
#include "tests/api/LoadedPlugin.h"

namespace qxtest {

// The codes the waveform, sequence, script, frequency-list and marker functions answer.
constexpr ViStatus kItemExists = static_cast<ViStatus>(0xBFFA0017);
constexpr ViStatus kUnknownItem = static_cast<ViStatus>(0xBFFA0019);
constexpr ViStatus kSizeTooLarge = static_cast<ViStatus>(0xBFFA2005);

// The attributes that select arbitrary waveforms and sequences.
using qxVelmarQXFgenPlugin::attributeId::kArbGain;
using qxVelmarQXFgenPlugin::attributeId::kArbOffset;
using qxVelmarQXFgenPlugin::attributeId::kArbSampleRate;
using qxVelmarQXFgenPlugin::attributeId::kArbSequenceHandle;
using qxVelmarQXFgenPlugin::attributeId::kArbWaveformHandle;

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

// The shared simulated session, with typed reads of its attributes through the exported functions.
class MemoryExportsTest : public PluginSessionTest {
protected:
    ViReal64 real64(const char* channel, ViAttr id) {
        ViReal64 value = 0.0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, channel, id, &value), VI_SUCCESS) << id;
        return value;
    }
    ViInt32 int32(const char* channel, ViAttr id) {
        ViInt32 value = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, channel, id, &value), VI_SUCCESS) << id;
        return value;
    }
};

}  // namespace qxtest
