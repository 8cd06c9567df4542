/*
 * Opens a simulated session of one model on the loaded plug-in and gives a test short calls that
 * fill it with waveforms, sparse markers and scripts and choose what it plays. The channel count
 * read at opening scales each waveform, so one test body fits both models. Setup calls check their
 * own status with non-fatal expectations, while setMarkerPosition, commit and initiate hand the
 * status back for the test to judge. Waveforms come first, since markers and play need the handle
 * that create returns.
 */
#pragma once

// A simulated session of the loaded plug-in of either model, one or two channels, with the waveforms,
// markers and scripts the suites that commit and start it make.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/api/MemoryExportsTest.h"

namespace qxtest {

inline constexpr const char* kModels[] = {"6634 (1CH)", "6634 (2CH)"};

// Sparse markers by name, each with its indexes.
using Markers = std::vector<std::pair<std::string, std::vector<ViInt64>>>;

// A simulated session of one model and waveforms of a number of samples on each of its channels.
class ModelSession {
public:
    // A fresh session: the system-configuration stand-in and the thread's error information start empty.
    explicit ModelSession(const std::string& model) {
        qxsysapi::testing::reset();
        Ivi_ClearErrorInfo(VI_NULL);
        const std::string options = "Simulate=1,DriverSetup=Model:" + model;
        EXPECT_EQ(PluginExports::open(kSimulatedResourceName, options.c_str(), &vi), VI_SUCCESS);
        // Read from the open session, so it has to follow the open. Until it is filled in,
        // channels_ is 0 and samplesOf yields no samples.
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels_),
                  VI_SUCCESS);
    }
    // The reset follows the close, so the session ends with the configuration it ran with and the
    // next test finds none of it.
    ~ModelSession() {
        if (vi != VI_NULL)
            PluginExports::close(vi);
        qxsysapi::testing::reset();
    }
    // A copy would hold the same handle, and both destructors would close it.
    ModelSession(const ModelSession&) = delete;
    ModelSession& operator=(const ModelSession&) = delete;

    // The size handed over is the total over the channels: create(1000) passes 1000 samples with
    // one channel and 2000 with two.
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
    // Marks the consecutive indexes from 0, so a count of 3 gives 0, 1, 2. The count must not be
    // negative, as it sizes the vector.
    void markEvery(ViInt32 handle, ViInt64 count) {
        std::vector<ViInt64> indexes(static_cast<std::size_t>(count));
        for (ViInt64 i = 0; i < count; ++i)
            indexes[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "edge", handle, count, indexes.data(),
                                                                "PXI_Trig0"),
                  VI_SUCCESS);
    }
    void mark(const char* name, ViInt32 handle, const std::vector<ViInt64>& indexes) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(
                      vi, name, handle, static_cast<ViInt64>(indexes.size()), indexes.data(), "PFI0"),
                  VI_SUCCESS);
    }
    // Works on the marker named "edge", so markEvery, or mark with that name, has to come first.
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

    ViStatus setMarkerPosition(ViInt32 position) {
        return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION, position);
    }
    // Every sparse marker: its name and its first 16 indexes, in the order the session lists them.
    Markers markers() {
        Markers found;
        // Marker positions start at 1 and no count is asked for: the first lookup that does not
        // succeed ends the list.
        for (ViInt32 index = 1;; ++index) {
            ViChar name[64] = {};
            if (QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, index, sizeof name, name) != VI_SUCCESS)
                break;
            std::vector<ViInt64> indexes(16, -1);
            ViInt64 count = 0;
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, name, 16, indexes.data(), &count),
                      VI_SUCCESS);
            // The count may exceed the 16 slots offered: 3 indexes leave 3 entries, 1000 leave the
            // first 16.
            indexes.resize(static_cast<std::size_t>(std::min<ViInt64>(count, 16)));
            found.emplace_back(name, indexes);
        }
        // The lookup that ended the loop failed, and its error would otherwise be left for the
        // test's next error check.
        Ivi_ClearErrorInfo(vi);
        return found;
    }

    ViSession vi = VI_NULL;

private:
    // The product is formed as a ViInt32 before the cast, so it has to fit that type.
    std::vector<double> samplesOf(ViInt32 perChannel) const {
        return std::vector<double>(static_cast<std::size_t>(perChannel * channels_), 0.25);
    }

    ViInt32 channels_ = 0;
};

inline ViStatus commit(ViSession vi) {
    return QX_PLUGIN(qxFgenVelmar_Commit)(vi);
}

inline ViStatus initiate(ViSession vi) {
    return QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi);
}
}  // namespace qxtest
