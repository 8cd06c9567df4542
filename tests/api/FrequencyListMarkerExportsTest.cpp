// The sparse-marker functions as an application calls them, on a simulated session of the
// loaded plug-in.
#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/api/SimulatedSession.h"

namespace qxtest {
namespace {

constexpr ViAttr kSparseMarkerWaveform = 1250706;

class SparseMarkerExports : public SimulatedSession {
protected:
    ViInt32 waveform() {
        const std::vector<double> samples(16, 0.0);
        ViInt32 handle = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi_, "", 16, samples.data(), &handle),
                  VI_SUCCESS);
        return handle;
    }
    ViStatus configure(const char* name, ViInt32 handle, const std::vector<ViInt64>& indexes) {
        return configure(name, handle, static_cast<ViInt64>(indexes.size()), indexes.data());
    }
    ViStatus configure(const char* name, ViInt32 handle, ViInt64 count, const ViInt64* indexes) {
        return QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi_, name, handle, count, indexes, "PXI_Trig0");
    }
    std::vector<ViInt32> markerEventWaveforms() {
        std::vector<ViInt32> handles;
        for (const char* marker : {"Marker0", "Marker1", "Marker2", "Marker3"}) {
            ViInt32 handle = -2;
            EXPECT_EQ(Ivi_GetAttributeViInt32(vi_, marker, kSparseMarkerWaveform, 0, &handle), VI_SUCCESS);
            handles.push_back(handle);
        }
        return handles;
    }
};

TEST_F(SparseMarkerExports, AConfiguredMarkerSelectsItsWaveformForEveryMarkerEvent) {
    const ViInt32 first = waveform();
    ASSERT_EQ(configure("ab", first, {0, 4}), VI_SUCCESS);
    EXPECT_THAT(markerEventWaveforms(), ::testing::Each(first));

    const ViInt32 second = waveform();
    const ViInt64 index = 0;
    EXPECT_EQ(configure("cd", second, -1, &index), kInvalidValue);
    EXPECT_EQ(configure("", second, 1, &index), kInvalidValue);
    EXPECT_EQ(configure("other", first, 1, &index), kItemExists) << "a waveform carries one marker";
    EXPECT_EQ(configure("cd", second, 0, VI_NULL), kNullPointer) << "also for no indexes";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi_, "cd", second, 1, &index, VI_NULL),
              kNullPointer);
    EXPECT_THAT(markerEventWaveforms(), ::testing::Each(first)) << "refused markers select nothing";
    EXPECT_EQ(configure("AB", first, 1, &index), VI_SUCCESS) << "the same marker, updated";
}

TEST_F(SparseMarkerExports, NamesAreReadByTheirPositionFromOneInTheBufferConvention) {
    ASSERT_EQ(configure("ab", waveform(), {0}), VI_SUCCESS);
    ViChar name[8];
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, 1, 0, name), 3);
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, 1, 2, name), 3);
    EXPECT_STREQ(name, "a");
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, 1, 3, name), VI_SUCCESS);
    EXPECT_STREQ(name, "ab");

    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, 0, 3, name), kInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, -4, 3, name), kInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, 2, 3, name), kInvalidValue) << "only one";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, 1, -1, name), kInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi_, 1, 0, VI_NULL), kNullPointer)
        << "also when nothing would be written";
}

TEST_F(SparseMarkerExports, IndexesAreReplacedAndReadBackByNameIgnoringCase) {
    ASSERT_EQ(configure("Edge", waveform(), {2, 6}), VI_SUCCESS);
    const std::vector<ViInt64> replaced = {1, 3, 5};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi_, "EDGE", 3, replaced.data()), VI_SUCCESS);

    ViInt64 indexes[4] = {-7, -7, -7, -7};
    ViInt64 count = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi_, "edge", 0, indexes, &count), VI_SUCCESS);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(indexes[0], -7) << "nothing written for size 0";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi_, "edge", 2, indexes, &count), VI_SUCCESS);
    EXPECT_EQ(count, 3) << "the full number";
    EXPECT_THAT(indexes, ::testing::ElementsAre(1, 3, -7, -7));

    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi_, "edge", -1, indexes, &count),
              kInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi_, "edge", 4, indexes, VI_NULL), kNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi_, "nope", 4, indexes, &count), kUnknownItem);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(vi_, "nope", 3, replaced.data()), kUnknownItem);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(vi_), VI_SUCCESS);
}

}  // namespace
}  // namespace qxtest
