// A waveform deleted, however, takes its sparse marker with it: nothing of the session reads or starts
// the worse for a marker of a waveform that is gone.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "tests/api/MemoryExportsTest.h"
#include "tests/api/ModelSession.h"

namespace qxtest {
namespace {
namespace deletedWaveformMarkers {

// The first marker's name: a marker the marker position makes is named after its waveform.
std::string firstMarkerName(ModelSession& s) {
    ViChar name[64] = {};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(s.vi, 1, sizeof name, name), VI_SUCCESS);
    return name;
}

TEST(DeletedWaveform, TakesItsMarkerAndLeavesEveryReadAndStartWorking) {
    struct Case {
        const char* what;
        // Makes a waveform with a marker, deletes it.
        std::function<void(ModelSession&)> markAndDelete;
    };
    const Case cases[] = {
        {"a configured marker, the waveform cleared by its handle",
         [](ModelSession& s) {
             const ViInt32 handle = s.create(4096);
             s.mark("m", handle, {10});
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, handle), VI_SUCCESS);
         }},
        {"a configured marker, the memory cleared",
         [](ModelSession& s) {
             s.mark("m", s.create(4096), {10});
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(s.vi), VI_SUCCESS);
         }},
        {"a configured marker, every waveform cleared by handle -1",
         [](ModelSession& s) {
             s.mark("m", s.create(4096), {10});
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, -1), VI_SUCCESS);
         }},
        {"the marker position's marker, the waveform deleted by its name",
         [](ModelSession& s) {
             const ViInt32 handle = s.create(4096);
             s.play(handle);
             ASSERT_EQ(s.setMarkerPosition(10), VI_SUCCESS);
             ASSERT_EQ(commit(s.vi), VI_SUCCESS);
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                           s.vi, "Marker0", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, handle),
                       VI_SUCCESS);
             const std::string name = firstMarkerName(s);
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(s.vi, "", name.c_str()), VI_SUCCESS);
         }},
        {"a marker's waveform chosen for the marker events, without a marker, cleared by its handle",
         [](ModelSession& s) {
             const ViInt32 handle = s.create(4096);
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                           s.vi, "", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, handle),
                       VI_SUCCESS);
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, handle), VI_SUCCESS);
         }},
    };
    for (const char* model : kModels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            ModelSession session(model);
            c.markAndDelete(session);
            EXPECT_THAT(session.markers(), ::testing::IsEmpty());
            ViInt32 value = -1;
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, "Marker0",
                                                                  IVIFGEN_ATTR_SPARSEMARKER_COUNT, &value),
                      VI_SUCCESS)
                << takeStoredError(session.vi).elaboration;
            EXPECT_EQ(value, 0);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, "",
                                                                  QXFGEN_ATTR_ARB_REPEAT_COUNT, &value),
                      VI_SUCCESS)
                << takeStoredError(session.vi).elaboration;

            const ViInt32 next = session.create(4096);
            session.play(next);
            EXPECT_EQ(commit(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
            EXPECT_EQ(initiate(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi), VI_SUCCESS);
        }
    }
}

}  // namespace deletedWaveformMarkers
}  // namespace
}  // namespace qxtest
