// A refused commit or start leaves every table of the session as it was (the sparse markers and their
// waveforms, the scripts, the sequences), and the corrected session commits and starts.
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/api/MemoryExportsTest.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace refusedCommitTables {

constexpr ViStatus kMarkerPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);
constexpr ViStatus kUnknownWaveformHandle = static_cast<ViStatus>(0xBFFA829D);

constexpr const char* kModels[] = {"Simulate=1,DriverSetup=Model:6634 (1CH)",
                                   "Simulate=1,DriverSetup=Model:6634 (2CH)"};

using Markers = std::vector<std::pair<std::string, std::vector<ViInt64>>>;

// A simulated session of one model, with waveforms of a number of samples on each of its channels.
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
        const std::vector<double> samples(static_cast<std::size_t>(perChannel * channels_), 0.25);
        ViInt32 handle = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", static_cast<ViInt32>(samples.size()),
                                                            samples.data(), &handle),
                  VI_SUCCESS);
        return handle;
    }
    void play(ViInt32 handle) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, "", handle, 1.0, 0.0), VI_SUCCESS);
    }
    void mark(const char* name, ViInt32 handle, const std::vector<ViInt64>& indexes) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(
                      vi, name, handle, static_cast<ViInt64>(indexes.size()), indexes.data(), "PXI_Trig0"),
                  VI_SUCCESS);
    }
    ViStatus setMarkerPosition(ViInt32 position) {
        return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION, position);
    }

    // Every sparse marker: its name and its indexes, in the order the session lists them.
    Markers markers() {
        Markers found;
        for (ViInt32 index = 1;; ++index) {
            ViChar name[64] = {};
            if (QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, index, sizeof name, name) != VI_SUCCESS)
                break;
            std::vector<ViInt64> indexes(16, -1);
            ViInt64 count = 0;
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, name, 16, indexes.data(), &count),
                      VI_SUCCESS);
            indexes.resize(static_cast<std::size_t>(std::min<ViInt64>(count, 16)));
            found.emplace_back(name, indexes);
        }
        Ivi_ClearErrorInfo(vi);
        return found;
    }

    ViSession vi = VI_NULL;

private:
    ViInt32 channels_ = 0;
};

ViStatus commit(ViSession vi) {
    return QX_PLUGIN(qxFgenVelmar_Commit)(vi);
}

ViStatus initiate(ViSession vi) {
    return QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi);
}

ViStatus setRepeatCount(ModelSession& s, ViInt32 count) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "", QXFGEN_ATTR_ARB_REPEAT_COUNT, count);
}

ViStatus setStreamingWaveform(ModelSession& s, const char* name) {
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(s.vi, "", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, name);
}

// The marker position turns into the played waveform's marker as the session is verified: refused by the
// position itself or by any later check, the commit leaves the markers as they were, the start is refused
// alike, and the corrected session commits and starts.
TEST(RefusedCommit, LeavesEveryMarkerAsItWasAndTheCorrectedSessionStarts) {
    struct Case {
        const char* what;
        std::function<void(ModelSession&)> arrange;
        ViStatus code;
        std::function<void(ModelSession&)> correct;
        // The markers after the corrected commit when not those from before the refusal.
        std::optional<Markers> corrected;
    };
    const auto playWithUserMarker = [](ModelSession& s, ViInt32 samples) {
        const ViInt32 handle = s.create(samples);
        s.mark("user", handle, {0, 10, 20});
        s.play(handle);
    };
    const auto noPosition = [](ModelSession& s) { ASSERT_EQ(s.setMarkerPosition(-1), VI_SUCCESS); };
    const Case cases[] = {
        {"a marker position past a waveform without a marker",
         [](ModelSession& s) {
             s.play(s.create(4096));
             ASSERT_EQ(s.setMarkerPosition(5000), VI_SUCCESS);
         },
         kMarkerPastTheWaveform,
         noPosition,
         {}},
        {"a marker position past a waveform whose marker the user set",
         [&](ModelSession& s) {
             playWithUserMarker(s, 8192);
             ASSERT_EQ(s.setMarkerPosition(9000), VI_SUCCESS);
         },
         kMarkerPastTheWaveform,
         noPosition,
         {}},
        {"a marker position the waveform takes, and a repeat count below 1",
         [&](ModelSession& s) {
             playWithUserMarker(s, 8192);
             ASSERT_EQ(s.setMarkerPosition(100), VI_SUCCESS);
             ASSERT_EQ(setRepeatCount(s, 0), VI_SUCCESS);
         },
         kIviInvalidValue, [](ModelSession& s) { ASSERT_EQ(setRepeatCount(s, 1), VI_SUCCESS); },
         Markers{{"user", {100}}}},
        {"a marker position on a waveform without a marker, and an unknown streaming waveform",
         [](ModelSession& s) {
             s.play(s.create(4096));
             ASSERT_EQ(s.setMarkerPosition(100), VI_SUCCESS);
             ASSERT_EQ(setStreamingWaveform(s, "nope"), VI_SUCCESS);
         },
         kUnknownWaveformHandle,
         [&](ModelSession& s) {
             noPosition(s);
             ASSERT_EQ(setStreamingWaveform(s, ""), VI_SUCCESS);
         },
         {}},
    };
    for (const char* model : kModels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            ModelSession session(model);
            c.arrange(session);
            const Markers before = session.markers();
            for (ViStatus (*step)(ViSession) : {commit, initiate, commit}) {
                EXPECT_EQ(step(session.vi), c.code);
                EXPECT_EQ(session.markers(), before);
            }
            c.correct(session);
            EXPECT_EQ(commit(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
            EXPECT_EQ(initiate(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
            EXPECT_EQ(session.markers(), c.corrected.value_or(before));
        }
    }
}

}  // namespace refusedCommitTables
}  // namespace
}  // namespace qxtest
