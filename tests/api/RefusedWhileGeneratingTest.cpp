// Every call refused while the board generates changes nothing: after the abort the session holds the
// waveforms, markers, sequences, scripts and frequency lists it held, hands out the handles it would have,
// reads the attributes it read, the caller's outputs are as the caller left them, and it starts again.
// The exported functions are linked into the test, so that the session's tables can be read.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "hardware/components/engine/FrequencyListTable.h"
#include "session/QXFgenSession.h"
#include "tests/iviPlugin/session/SimulatedPluginSession.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

namespace {

using qxVelmarQXFgenPlugin::QXFgenSession;

// Fills a simulated session, starts it generating, makes one call that must be refused and
// compares text snapshots taken around it. Holdings opens and fills the session, a Start function
// chooses what plays, and a Case supplies the call together with the outputs it might have
// written. tablesOf reads the driver's own tables through driverOf, while attributesOf goes
// through the exported getters. The attributes are captured before the start and the tables after
// it, and both are read again once the board is aborted. A second test shows the other side: a
// waveform that is not playing can be deleted during generation.
constexpr ViInt32 kUntouched = -7;

// The session pointer is dereferenced at once, so this is for handles of sessions that are still
// open.
qxVelmarQXFgenPlugin::QXFgenSession& driverOf(ViSession vi) {
    return qxtest::pluginSession(vi)->driverSession();
}

// What the session holds, as text, so that a difference shows where it lies.
std::string tablesOf(ViSession vi) {
    QXFgenSession& driver = driverOf(vi);
    qxVelmarQXFgenPlugin::WfmGenerationEngineInterface& engine = driver.getHardware()->wfmEngine();
    std::ostringstream text;
    qxVelmarQXFgenPlugin::WaveformTableInterface& waveforms = engine.getWaveformTable();
    // Entries are written in the table's iteration order, so two snapshots are equal only if the
    // order is unchanged as well as the contents.
    for (auto entry = waveforms.beginEntries(); entry != waveforms.endEntries(); ++entry) {
        text << "waveform " << entry->first << " " << entry->second->getHandle() << " "
             << entry->second->getMetaData().length << " marker '" << entry->second->getSparseMarkerName()
             << "'\n";
    }
    // The name the next unnamed waveform would get is state that the entries do not show: a
    // refused create that used up a name would change this line. Since every snapshot makes this
    // call, the comparison also relies on the call itself not advancing the name.
    text << "next unnamed " << waveforms.generateUniqueName() << "\n";
    qxVelmarQXFgenPlugin::MarkerTableInterface& markers = engine.getMarkerTable();
    for (std::uint64_t i = 0; i < markers.getMarkerCount(); ++i) {
        // The name was taken from the same table at index i, which is why the lookup result is
        // used directly.
        const auto marker = markers.findMarker(markers.getMarkerName(i))->second;
        text << "marker " << markers.getMarkerName(i) << " on " << marker->waveformHandle << " to '"
             << marker->destination << "' at";
        for (const std::uint32_t index : marker->indexes)
            text << " " << index;
        text << "\n";
    }
    std::vector<std::int32_t> sequences;
    // The handle is a literal 0, not one looked up in the session. The list shows which sequences
    // use that waveform, and the count beside it shows a sequence added or removed elsewhere.
    engine.getSequenceTable().findSequencesUsingWaveform(0, sequences);
    text << "sequences " << engine.getSequenceTable().getSequenceCount() << ", of waveform 0:";
    for (const std::int32_t sequence : sequences)
        text << " " << sequence;
    text << "\n";
    // Scripts are recorded by name only, so a script added or removed shows here, but not a
    // changed text under the same name.
    for (const std::string& script : engine.getScriptTable().getScriptNames())
        text << "script " << script << "\n";
    for (const auto& [handle, list] :
         driver.getHardware()->frequencyListEngine().getFrequencyListTable().entries())
        text << "frequency list " << handle << "\n";
    return text.str();
}

// The attributes these calls could reach, on every channel of the session.
std::string attributesOf(ViSession vi) {
    std::ostringstream text;
    ViInt32 channels = 0;
    // An ASSERT macro needs a void function, so failures are recorded with EXPECT and the text is
    // still returned. If this read fails and channels stays 0, the loop is skipped and the text is
    // empty.
    EXPECT_EQ(qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels), VI_SUCCESS);
    // GetChannelName counts from 1, so the loop runs from 1 up to and including the count. The
    // getters below take the name it returns, not the index.
    for (ViInt32 index = 1; index <= channels; ++index) {
        ViChar channel[64] = {};
        EXPECT_EQ(qxFgenVelmar_GetChannelName(vi, index, sizeof channel, channel), VI_SUCCESS);
        for (const ViAttr id :
             {QXFGEN_ATTR_OUTPUT_MODE, QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, QXFGEN_ATTR_ARB_SEQUENCE_HANDLE,
              QXFGEN_ATTR_FREQ_LIST_HANDLE, IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE}) {
            ViInt32 value = 0;
            // The status goes into the text instead of being expected to succeed. An attribute
            // that cannot be read on some model still compares: it has to fail in the same way
            // after the refused call.
            const ViStatus read = qxFgenVelmar_GetAttributeViInt32(vi, channel, id, &value);
            text << channel << " " << id << ": " << read << " " << value << "\n";
        }
        for (const ViAttr id : {QXFGEN_ATTR_ARB_GAIN, QXFGEN_ATTR_ARB_OFFSET, QXFGEN_ATTR_ARB_SAMPLE_RATE}) {
            ViReal64 value = 0.0;
            const ViStatus read = qxFgenVelmar_GetAttributeViReal64(vi, channel, id, &value);
            text << channel << " " << id << ": " << read << " " << value << "\n";
        }
        ViChar script[256] = {};
        const ViStatus read = qxFgenVelmar_GetAttributeViString(vi, channel, QXFGEN_ATTR_SCRIPT_TO_GENERATE,
                                                                sizeof script, script);
        text << channel << " script: " << read << " " << script << "\n";
    }
    return text.str();
}

// A simulated session of one model holding one of everything: an unnamed waveform (handle `unnamed`), a
// named one "n", a sparse marker "m" on the unnamed one, a sequence of it, a script "s" of the named one
// and a frequency list.
struct Holdings {
    // The order matters: the marker and the sequence take the handle of the unnamed waveform and
    // the script names "n", so both waveforms come first. A constructor cannot use ASSERT, so a
    // failed step is reported and the remaining steps still run.
    explicit Holdings(const char* model) {
        EXPECT_EQ(qxtest::LinkedSessionManager::open(qxtest::kSimulatedResourceName, model, &vi), VI_SUCCESS);
        ViInt32 channels = 0;
        EXPECT_EQ(qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels), VI_SUCCESS);
        // The buffer holds 256 samples for each channel, so a session of two channels gets 512.
        // count() passes this total, not the number per channel.
        samples.assign(static_cast<std::size_t>(256 * channels), 0.25);
        EXPECT_EQ(qxFgenVelmar_CreateWaveformF64(vi, "", count(), samples.data(), &unnamed), VI_SUCCESS);
        EXPECT_EQ(qxFgenVelmar_WriteNamedWaveformF64(vi, "", "n", count(), samples.data()), VI_SUCCESS);
        // Index 8 and terminal PFI0 differ from the 16 and PFI1 that the refused marker calls
        // pass, so that a change let through would show in tablesOf.
        const ViInt64 index = 8;
        EXPECT_EQ(qxFgenVelmar_ConfigureSparseMarker(vi, "m", unnamed, 1, &index, "PFI0"), VI_SUCCESS);
        const ViInt32 loops = 1;
        EXPECT_EQ(qxFgenVelmar_CreateArbSequence(vi, 1, &unnamed, &loops, &sequence), VI_SUCCESS);
        EXPECT_EQ(qxFgenVelmar_WriteScript(vi, "", "script s generate n end script"), VI_SUCCESS);
        EXPECT_EQ(qxFgenVelmar_CreateFreqList(vi, QXFGEN_VAL_WFM_SINE, 2, frequencies, durations, &list),
                  VI_SUCCESS);
    }
    // Runs at the end of each loop pass and also when an ASSERT leaves the test early, so no
    // session outlives its case.
    ~Holdings() { qxtest::LinkedSessionManager::close(vi); }
    // The destructor closes vi, so a copy would close the same session a second time.
    Holdings(const Holdings&) = delete;
    Holdings& operator=(const Holdings&) = delete;

    ViInt32 count() const { return static_cast<ViInt32>(samples.size()); }

    ViSession vi = VI_NULL;
    std::vector<double> samples;
    // The clear calls take -1 as every waveform or every sequence. A handle still at -1 after a
    // failed constructor step would therefore turn the clearing of one into the clearing of all.
    ViInt32 unnamed = -1;
    ViInt32 sequence = -1;
    ViInt32 list = -1;
    // Frequencies and durations pair up by position, and both arrays must be as long as the count
    // of 2 passed to CreateFreqList.
    ViReal64 frequencies[2] = {1e6, 2e6};
    ViReal64 durations[2] = {1e-3, 1e-3};
};

// What the board generates: the one unnamed waveform, the sequence, or the script.
using Start = void (*)(Holdings&);

// Sets the mode but selects no handle. The cases rely on the unnamed waveform being what then
// plays, and the second test bears this out: clearing it is refused while deleting "n" is allowed.
void playWaveform(Holdings& h) {
    EXPECT_EQ(qxFgenVelmar_ConfigureOutputMode(h.vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
}

// Selects the sequence explicitly, which puts its only waveform, the unnamed one, in use through
// the sequence.
void playSequence(Holdings& h) {
    EXPECT_EQ(qxFgenVelmar_ConfigureOutputMode(h.vi, QXFGEN_VAL_OUTPUT_SEQ), VI_SUCCESS);
    EXPECT_EQ(qxFgenVelmar_ConfigureArbSequence(h.vi, "", h.sequence, 1.0, 0.0), VI_SUCCESS);
}

// Script "s" generates "n", so here it is the named waveform that is in use and may not be
// deleted.
void playScript(Holdings& h) {
    EXPECT_EQ(qxFgenVelmar_ConfigureOutputMode(h.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
    EXPECT_EQ(qxFgenVelmar_SetAttributeViString(h.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "s"), VI_SUCCESS);
}

// One call to refuse and what plays meanwhile. A call without outputs leaves the vector empty, and
// the check over the outputs then has nothing to compare.
struct Case {
    const char* what;
    Start start;
    // The call, which stores in `outputs` what it wrote where the caller gave kUntouched.
    std::function<ViStatus(Holdings&, std::vector<ViInt32>& outputs)> call;
};

TEST(RefusedWhileGenerating, ARefusedCallChangesNothing) {
    const Case cases[] = {
        {"ClearArbMemory", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearArbMemory(h.vi); }},
        {"ClearArbWaveform of every waveform", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearArbWaveform(h.vi, -1); }},
        {"ClearArbWaveform of the waveform playing", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearArbWaveform(h.vi, h.unnamed); }},
        {"ClearArbWaveform of the sequence's waveform", playSequence,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearArbWaveform(h.vi, h.unnamed); }},
        {"DeleteNamedWaveform of the script's waveform", playScript,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_DeleteNamedWaveform(h.vi, "", "n"); }},
        {"CreateWaveformF64 beside the one unnamed waveform playing", playWaveform,
         [](Holdings& h, std::vector<ViInt32>& outputs) {
             // The vector must get its size before the address of its element is taken. It belongs
             // to the test, so what the call wrote can still be read after the lambda returns.
             outputs = {kUntouched};
             return qxFgenVelmar_CreateWaveformF64(h.vi, "", h.count(), h.samples.data(), &outputs[0]);
         }},
        {"AllocateWaveform beside the one unnamed waveform playing", playWaveform,
         [](Holdings& h, std::vector<ViInt32>& outputs) {
             outputs = {kUntouched};
             return qxFgenVelmar_AllocateWaveform(h.vi, "", 256, &outputs[0]);
         }},
        {"ClearArbSequence", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearArbSequence(h.vi, h.sequence); }},
        {"ClearArbSequence of every sequence", playSequence,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearArbSequence(h.vi, -1); }},
        {"CreateArbSequence", playWaveform,
         [](Holdings& h, std::vector<ViInt32>& outputs) {
             outputs = {kUntouched};
             const ViInt32 loops = 2;
             return qxFgenVelmar_CreateArbSequence(h.vi, 1, &h.unnamed, &loops, &outputs[0]);
         }},
        {"CreateAdvancedArbSequence", playSequence,
         [](Holdings& h, std::vector<ViInt32>& outputs) {
             // The first slot receives the coerced markers, one for each step, and there is one
             // step. The second receives the sequence handle.
             outputs = {kUntouched, kUntouched};
             const ViInt32 loops = 2;
             // The step plays 128 of the 256 samples each channel holds, with the marker at 16
             // inside them, so its numbers give no other reason for a refusal.
             const ViInt32 samples = 128;
             const ViInt32 marker = 16;
             return qxFgenVelmar_CreateAdvancedArbSequence(h.vi, 1, &h.unnamed, &loops, &samples, &marker,
                                                           &outputs[0], &outputs[1]);
         }},
        {"WriteScript", playScript,
         [](Holdings& h, std::vector<ViInt32>&) {
             // A new name is used because tablesOf lists names: a script "t" that got through
             // would add a line.
             return qxFgenVelmar_WriteScript(h.vi, "", "script t generate n end script");
         }},
        {"DeleteScript", playScript,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_DeleteScript(h.vi, "", "s"); }},
        {"CreateFreqList", playWaveform,
         [](Holdings& h, std::vector<ViInt32>& outputs) {
             outputs = {kUntouched};
             return qxFgenVelmar_CreateFreqList(h.vi, QXFGEN_VAL_WFM_SINE, 2, h.frequencies, h.durations,
                                                &outputs[0]);
         }},
        {"ClearFreqList", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearFreqList(h.vi, h.list); }},
        {"ClearFreqList of every list", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_ClearFreqList(h.vi, -1); }},
        {"ConfigureSparseMarker", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) {
             const ViInt64 index = 16;
             return qxFgenVelmar_ConfigureSparseMarker(h.vi, "m", h.unnamed, 1, &index, "PFI1");
         }},
        {"SetSparseMarkerIndexes", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) {
             const ViInt64 index = 16;
             return qxFgenVelmar_SetSparseMarkerIndexes(h.vi, "m", 1, &index);
         }},
        {"DisableAllSparseMarkers", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) { return qxFgenVelmar_DisableAllSparseMarkers(h.vi); }},
        {"AdjustSampleClockRelativeDelay", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) {
             // An idle simulated session accepts a delay of 0.0, so the value is not what gets the
             // call refused.
             return qxFgenVelmar_AdjustSampleClockRelativeDelay(h.vi, 0.0);
         }},
        {"self-calibration", playWaveform,
         [](Holdings& h, std::vector<ViInt32>&) {
             // This goes to the driver object, which reports failure by throwing. raisedCode turns
             // the exception into a code that compares like the status of an exported call.
             return qxtest::raisedCode([&] { driverOf(h.vi).selfCalibrate(); });
         }},
    };
    for (const char* model :
         {"Simulate=1,DriverSetup=Model:6634 (1CH)", "Simulate=1,DriverSetup=Model:6634 (2CH)"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            // Each case gets a session of its own, so whatever one case does cannot reach the
            // next.
            Holdings holdings(model);
            c.start(holdings);
            // Taken before the start, so that both attribute snapshots describe an idle board.
            const std::string attributes = attributesOf(holdings.vi);
            // Without a running board the call would not be refused and the checks below would
            // mean nothing, so a failure here ends the whole test.
            ASSERT_EQ(qxFgenVelmar_InitiateGeneration(holdings.vi), VI_SUCCESS);
            const std::string tables = tablesOf(holdings.vi);
            std::vector<ViInt32> outputs;
            EXPECT_EQ(c.call(holdings, outputs), qxtest::kErrorDeviceIsRunning);
            for (const ViInt32 output : outputs)
                EXPECT_EQ(output, kUntouched);
            EXPECT_EQ(qxFgenVelmar_AbortGeneration(holdings.vi), VI_SUCCESS);
            EXPECT_EQ(tablesOf(holdings.vi), tables);
            EXPECT_EQ(attributesOf(holdings.vi), attributes);
            // A second start shows that the refused call left nothing behind that keeps the
            // session from generating.
            EXPECT_EQ(qxFgenVelmar_InitiateGeneration(holdings.vi), VI_SUCCESS);
            EXPECT_EQ(qxFgenVelmar_AbortGeneration(holdings.vi), VI_SUCCESS);
        }
    }
}

// What the board does not play may go while it generates; what it plays may not.
TEST(RefusedWhileGenerating, AWaveformTheBoardDoesNotPlayIsDeleted) {
    Holdings holdings("Simulate=1,DriverSetup=Model:6634 (2CH)");
    playWaveform(holdings);
    ASSERT_EQ(qxFgenVelmar_InitiateGeneration(holdings.vi), VI_SUCCESS);
    // Script "s" still names "n", but the output mode is not script, so that reference does not
    // hold the deletion back.
    EXPECT_EQ(qxFgenVelmar_DeleteNamedWaveform(holdings.vi, "", "n"), VI_SUCCESS);
    EXPECT_EQ(qxFgenVelmar_ClearArbWaveform(holdings.vi, holdings.unnamed), qxtest::kErrorDeviceIsRunning);
    ASSERT_EQ(qxFgenVelmar_AbortGeneration(holdings.vi), VI_SUCCESS);
    // The deletion made during generation lasted: after the abort there is nothing of that name
    // left to delete.
    EXPECT_EQ(qxFgenVelmar_DeleteNamedWaveform(holdings.vi, "", "n"), static_cast<ViStatus>(0xBFFA829D));
    EXPECT_EQ(qxFgenVelmar_InitiateGeneration(holdings.vi), VI_SUCCESS);
    EXPECT_EQ(qxFgenVelmar_AbortGeneration(holdings.vi), VI_SUCCESS);
}

}  // namespace
