// A commit or a start refused for what the user gave leaves a session that starts once the user has
// corrected it, whatever the correction: an attribute, a marker's indexes, a waveform or a script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/api/MemoryExportsTest.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace refusedStart {

constexpr ViStatus kTooManyMarkers = static_cast<ViStatus>(0xBFFA82AC);
constexpr ViStatus kMarkerPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);
constexpr ViStatus kStreamingWaveformTooShort = static_cast<ViStatus>(0xBFFA8299);
constexpr ViStatus kNoSingleUnnamedWaveform = static_cast<ViStatus>(0xBFFA4016);
constexpr ViStatus kScriptWaveformNotInMemory = static_cast<ViStatus>(0xBFFA9140);

// A simulated session of one model and waveforms of a number of samples on each of its channels.
class ModelSession {
public:
    explicit ModelSession(const char* model) {
        EXPECT_EQ(PluginExports::open(kSimulatedResourceName, model, &vi), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels_),
                  VI_SUCCESS);
    }
    ~ModelSession() { PluginExports::close(vi); }
    ModelSession(const ModelSession&) = delete;
    ModelSession& operator=(const ModelSession&) = delete;

    ViInt32 create(ViInt32 perChannel) {
        const std::vector<double> samples = samplesOf(perChannel);
        ViInt32 handle = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", static_cast<ViInt32>(samples.size()),
                                                            samples.data(), &handle),
                  VI_SUCCESS);
        return handle;
    }
    void createNamed(const char* name, ViInt32 perChannel) {
        const std::vector<double> samples = samplesOf(perChannel);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(
                      vi, "", name, static_cast<ViInt32>(samples.size()), samples.data()),
                  VI_SUCCESS);
    }
    void markEvery(ViInt32 handle, ViInt64 count) {
        std::vector<ViInt64> indexes(static_cast<std::size_t>(count));
        for (ViInt64 i = 0; i < count; ++i)
            indexes[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "edge", handle, count, indexes.data(),
                                                                "PXI_Trig0"),
                  VI_SUCCESS);
    }
    void setMarkerIndex(ViInt64 index) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi, "edge", 1, &index), VI_SUCCESS);
    }
    void playScript(const char* script, const char* name) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi, "", script), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, name),
                  VI_SUCCESS);
    }
    void play(ViInt32 handle) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, "", handle, 1.0, 0.0), VI_SUCCESS);
    }
    void stream(const char* name) {
        EXPECT_EQ(
            QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, "", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, name),
            VI_SUCCESS);
    }

    ViSession vi = VI_NULL;

private:
    std::vector<double> samplesOf(ViInt32 perChannel) const {
        return std::vector<double>(static_cast<std::size_t>(perChannel * channels_), 0.25);
    }

    ViInt32 channels_ = 0;
};

ViStatus commit(ViSession vi) {
    return QX_PLUGIN(qxFgenVelmar_Commit)(vi);
}

ViStatus initiate(ViSession vi) {
    return QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi);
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
        {"more sparse-marker indexes than the waveform takes markers, at commit",
         [](ModelSession& s) { s.markEvery(s.create(64), 64); }, commit, kTooManyMarkers,
         [](ModelSession& s) { s.setMarkerIndex(8); }},
        {"more sparse-marker indexes than the waveform takes markers, at initiate",
         [](ModelSession& s) { s.markEvery(s.create(64), 64); }, initiate, kTooManyMarkers,
         [](ModelSession& s) { s.setMarkerIndex(8); }},
        {"a sparse-marker index past the waveform",
         [](ModelSession& s) {
             s.markEvery(s.create(64), 1);
             s.setMarkerIndex(64);
         },
         initiate, kMarkerPastTheWaveform, [](ModelSession& s) { s.setMarkerIndex(8); }},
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
    for (const char* model :
         {"Simulate=1,DriverSetup=Model:6634 (1CH)", "Simulate=1,DriverSetup=Model:6634 (2CH)"}) {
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

// What the driver plays follows the markers the user set last, also when the session was committed before.
TEST(SparseMarkerChanges, AreVerifiedAtTheNextInitiateAndRefusedWhileGenerating) {
    for (const char* model :
         {"Simulate=1,DriverSetup=Model:6634 (1CH)", "Simulate=1,DriverSetup=Model:6634 (2CH)"}) {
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
        session.setMarkerIndex(past);
        EXPECT_EQ(initiate(session.vi), kMarkerPastTheWaveform);
        EXPECT_EQ(commit(session.vi), kMarkerPastTheWaveform);
    }
}

}  // namespace refusedStart
}  // namespace
}  // namespace qxtest
