// A waveform deleted, however, takes its sparse marker with it: nothing of the session reads or starts
// the worse for a marker of a waveform that is gone, and what the marker events read is what a session
// that never had the waveform reads, at once, generating or not. A waveform made or deleted beside a
// marked one leaves what the marker calls routed.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "tests/api/AttributeValues.h"
#include "tests/api/MemoryExportsTest.h"
#include "tests/api/ModelSession.h"

namespace qxtest {
namespace {
namespace deletedWaveformMarkers {

// What the session reads of the marker event Marker0: its waveform handle, sparse-marker count and
// destination, and its terminal.
std::string markerEventReadings(ModelSession& s) {
    std::string readings;
    for (const auto& [id, type] : {std::pair{IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, IVI_VAL_INT32},
                                   {IVIFGEN_ATTR_SPARSEMARKER_COUNT, IVI_VAL_INT32},
                                   {IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, IVI_VAL_STRING},
                                   {QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, IVI_VAL_STRING}}) {
        const Reading reading = readAttribute(s.vi, "Marker0", id, type);
        readings += "[" + reading.value + " status " + std::to_string(reading.status) + "]";
    }
    return readings;
}

// The user's routing of the marker event Marker0, which the tests below see kept.
void routeMarker0ToPfi0(ModelSession& s) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportSignal)(s.vi, QXFGEN_VAL_MARKER_EVENT, "Marker0", "PFI0"),
              VI_SUCCESS);
}

// Read before the deletion too, so that a reading left over from before it would show.
TEST(DeletedWaveform, TakesItsMarkerAndLeavesEveryReadAndStartWorking) {
    struct Case {
        const char* what;
        // Makes a waveform with a marker; its handle.
        std::function<ViInt32(ModelSession&)> mark;
        std::function<void(ModelSession&, ViInt32)> remove;
    };
    const auto configured = [](ModelSession& s) {
        const ViInt32 handle = s.create(4096);
        s.mark("m", handle, {10});
        return handle;
    };
    const auto clearedByHandle = [](ModelSession& s, ViInt32 handle) {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, handle), VI_SUCCESS);
    };
    const Case cases[] = {
        {"a configured marker, the waveform cleared by its handle", configured, clearedByHandle},
        {"a configured marker, the memory cleared", configured,
         [](ModelSession& s, ViInt32) {
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(s.vi), VI_SUCCESS);
         }},
        {"a configured marker, every waveform cleared by handle -1", configured,
         [](ModelSession& s, ViInt32) {
             ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, -1), VI_SUCCESS);
         }},
        {"the marker position's marker, the waveform cleared by its handle",
         [](ModelSession& s) {
             const ViInt32 handle = s.create(4096);
             s.play(handle);
             EXPECT_EQ(s.setMarkerPosition(10), VI_SUCCESS);
             EXPECT_EQ(commit(s.vi), VI_SUCCESS);
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                           s.vi, "Marker0", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, handle),
                       VI_SUCCESS);
             return handle;
         },
         clearedByHandle},
        {"a marker's waveform chosen for the marker events, without a marker, cleared by its handle",
         [](ModelSession& s) {
             const ViInt32 handle = s.create(4096);
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                           s.vi, "", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, handle),
                       VI_SUCCESS);
             return handle;
         },
         clearedByHandle},
    };
    // As a session that never had the waveform reads: the marker events name no waveform, and a terminal
    // the marker held is back to its default.
    const std::string noWaveform = "[-1 status 0][0 status 0][ status 0][ status 0]";
    for (const char* model : kModels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            ModelSession session(model);
            const ViInt32 handle = c.mark(session);
            markerEventReadings(session);
            c.remove(session, handle);
            EXPECT_THAT(session.markers(), ::testing::IsEmpty());
            EXPECT_EQ(markerEventReadings(session), noWaveform);
            ViInt32 value = -1;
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

// Standard-function mode generates while the waveform goes, so the deletion is taken at once.
TEST(DeletedWaveform, TakesItsMarkerAtOnceWhileTheBoardGenerates) {
    const std::string noWaveform = "[-1 status 0][0 status 0][ status 0][ status 0]";
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession session(model);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, QXFGEN_VAL_OUTPUT_FUNC),
                  VI_SUCCESS);
        const ViInt32 handle = session.create(64);
        session.mark("Marker0", handle, {5, 10, 20});
        ASSERT_EQ(initiate(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
        markerEventReadings(session);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, handle), VI_SUCCESS);
        EXPECT_THAT(session.markers(), ::testing::IsEmpty());
        EXPECT_EQ(markerEventReadings(session), noWaveform);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi), VI_SUCCESS);
        EXPECT_EQ(markerEventReadings(session), noWaveform);
        EXPECT_EQ(commit(session.vi), VI_SUCCESS) << takeStoredError(session.vi).elaboration;
        EXPECT_EQ(markerEventReadings(session), noWaveform);
    }
}

// The marker is routed, by its own call and by ExportSignal, while the channel plays its waveform alone;
// waveforms made and deleted after it, which leave the channel none to play, do not undo that.
TEST(MarkedWaveform, KeepsItsRoutingWhileOtherWaveformsAreMadeAndDeleted) {
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession session(model);
        const ViInt32 marked = session.create(1000);
        const ViInt64 indexes[] = {5, 10, 20};
        ASSERT_EQ(
            QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, "Marker0", marked, 3, indexes, "PFI2"),
            VI_SUCCESS);
        ASSERT_EQ(
            QX_PLUGIN(qxFgenVelmar_ExportSignal)(session.vi, QXFGEN_VAL_MARKER_EVENT, "Marker0", "PFI2"),
            VI_SUCCESS);
        const std::string before = markerEventReadings(session);
        EXPECT_EQ(before,
                  "[" + std::to_string(marked) + " status 0][3 status 0][PFI2 status 0][PFI2 status 0]");
        const ViInt32 other = session.create(64);
        EXPECT_EQ(markerEventReadings(session), before) << "a waveform made";
        const ViInt32 third = session.create(64);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, third), VI_SUCCESS);
        EXPECT_EQ(markerEventReadings(session), before) << "a waveform deleted, two left";
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, other), VI_SUCCESS);
        EXPECT_EQ(markerEventReadings(session), before) << "the marked waveform left alone";
    }
}

// Whatever the order of the two calls, and whether the session committed between them, a terminal the user
// routed where the marker goes is the user's routing and stays when the marker's waveform goes; one routed
// elsewhere, which the marker took over, is back to its default.
TEST(DeletedWaveform, LeavesARoutingTheUserMadeWhereItsMarkerWent) {
    const ViInt64 indexes[] = {5, 10, 20};
    const auto route = [](ModelSession& s, const char* terminal) {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportSignal)(s.vi, QXFGEN_VAL_MARKER_EVENT, "Marker0", terminal),
                  VI_SUCCESS);
    };
    const struct {
        const char* what;
        const char* routedTo;
        bool routedFirst;
        const char* terminalAfterwards;
    } cases[] = {
        {"routed to the marker's destination, then the marker made", "PFI2", true, "PFI2"},
        {"the marker made and read, then routed to its destination", "PFI2", false, "PFI2"},
        {"routed elsewhere, then the marker made", "PFI1", true, ""},
    };
    for (const char* model : kModels)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            ModelSession session(model);
            const ViInt32 marked = session.create(1000);
            if (c.routedFirst)
                route(session, c.routedTo);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, "Marker0", marked, 3, indexes,
                                                                    "PFI2"),
                      VI_SUCCESS);
            EXPECT_EQ(
                readAttribute(session.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, IVI_VAL_STRING)
                    .value,
                "PFI2");
            if (!c.routedFirst)
                route(session, c.routedTo);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, marked), VI_SUCCESS);
            EXPECT_EQ(
                readAttribute(session.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, IVI_VAL_STRING)
                    .value,
                c.terminalAfterwards);
        }
}

// A sparse marker to an unknown destination, which would take over the marker event, is refused at the call
// and leaves the event's terminal where the user routed it: once the marker's waveform goes, the routing
// stays.
TEST(MarkedWaveform, ARefusedTakeOverLeavesTheRoutingTheUserMade) {
    const ViInt64 indexes[] = {5, 10, 20};
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession session(model);
        routeMarker0ToPfi0(session);
        const ViInt32 marked = session.create(1000);
        EXPECT_NE(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, "Marker0", marked, 3, indexes,
                                                                "NoSuchTerminal"),
                  VI_SUCCESS);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, marked), VI_SUCCESS);
        EXPECT_EQ(
            readAttribute(session.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, IVI_VAL_STRING)
                .value,
            "PFI0");
    }
}

// A read, commit or start refused for a tie of two other attributes, after a sparse marker on the waveform
// played was made to take over a marker event the user had routed elsewhere: the refused resolve gave the
// marker nothing, so once the tie is undone and the marker's waveform goes, the routing the user made stays.
TEST(MarkedWaveform, ARefusedReadCommitOrStartLeavesTheRoutingTheUserMade) {
    const ViInt64 indexes[] = {5, 10, 20};
    const struct {
        const char* what;
        std::function<ViStatus(ViSession)> refused;
    } calls[] = {
        {"a commit", [](ViSession vi) { return commit(vi); }},
        {"a start", [](ViSession vi) { return QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi); }},
        {"a read",
         [](ViSession vi) { return readAttribute(vi, "0", QXFGEN_ATTR_ARB_GAIN, IVI_VAL_REAL64).status; }},
    };
    const auto load = [](ModelSession& s, ViReal64 ohms) {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, ohms),
                  VI_SUCCESS);
    };
    for (const char* model : kModels)
        for (const auto& call : calls) {
            SCOPED_TRACE(std::string(model) + ": " + call.what);
            ModelSession session(model);
            routeMarker0ToPfi0(session);
            const ViInt32 marked = session.create(1000);
            session.play(marked);
            ASSERT_EQ(commit(session.vi), VI_SUCCESS);
            // The gain of 1.0 the waveform plays at does not fit a load of 0.1 ohm.
            load(session, 0.1);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, "Marker0", marked, 3, indexes,
                                                                    "PFI2"),
                      VI_SUCCESS);
            EXPECT_NE(call.refused(session.vi), VI_SUCCESS);
            load(session, 50.0);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, marked), VI_SUCCESS);
            EXPECT_EQ(readAttribute(session.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL,
                                    IVI_VAL_STRING),
                      (Reading{VI_SUCCESS, "PFI0"}));
        }
}

// An export beside a marker position that a sparse marker made after it refuses: the export leaves that tie
// to the commit, and its resolve gives the marker nothing, as a refused one does. The commit still meets
// the tie, and once the marker's waveform goes, the routing the user made stays.
TEST(MarkedWaveform, AnExportBesideATieLeavesTheRoutingTheUserMade) {
    const ViInt64 indexes[] = {5, 10, 20};
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession session(model);
        routeMarker0ToPfi0(session);
        ASSERT_EQ(
            QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, "0", QXFGEN_ATTR_ARB_MARKER_POSITION, 0),
            VI_SUCCESS);
        const ViInt32 marked = session.create(1000);
        ASSERT_EQ(
            QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, "Marker0", marked, 3, indexes, "PFI2"),
            VI_SUCCESS);
        std::vector<ViChar> document(static_cast<std::size_t>(
            QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(session.vi, 0, nullptr)));
        ASSERT_FALSE(document.empty());
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(
                      session.vi, static_cast<ViInt32>(document.size()), document.data()),
                  VI_SUCCESS);
        EXPECT_EQ(commit(session.vi), kIviInvalidValue);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, marked), VI_SUCCESS);
        EXPECT_EQ(
            readAttribute(session.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, IVI_VAL_STRING),
            (Reading{VI_SUCCESS, "PFI0"}));
    }
}

}  // namespace deletedWaveformMarkers
}  // namespace
}  // namespace qxtest
