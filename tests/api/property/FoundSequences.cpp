#include "tests/api/property/FoundSequences.h"

#include "api/include/qxFgenVelmarAttributes.h"

namespace sessionProperty {

namespace {

constexpr const char* kOneChannelModel = "6634 (1CH)";
constexpr const char* kTwoChannelsModel = "6634 (2CH)";

// A sequence whose step's waveform was deleted: the model refused the commit, which takes it, as it does a
// waveform deleted under any selection; the start refuses it, naming the waveform and the sequence.
std::vector<Step> sequenceStepDeletedThenCommitted() {
    return {steps::selectOutput(Mode::kSeq, -1),
            steps::writeNamedWaveform(1, 64, 1),
            steps::createArbSequence({0}, {3}),
            steps::replaceNamedWaveform(1, 0, 1),
            steps::roundTrip(),
            steps::initiate()};
}

// An on-the-fly change prepared the running engine again, which took it out of its run: the abort then
// left the streaming waveform where the board had read it to.
std::vector<Step> onTheFlyChangeUnderAStreamingWaveform() {
    return {steps::writeNamedWaveform(1, 1000, 1),
            steps::createWaveform(64, 1),
            steps::streamingWaveformName(1),
            steps::initiate(),
            steps::selectFunction(QXFGEN_VAL_WFM_SINE, 0.0056350000000000003, 80000000),
            steps::abort()};
}

// The trigger source's view read EXTERNAL as the trigger had been set before (PFI_0 by its code), which the
// export carried and its import read in the other spelling.
std::vector<Step> triggerSourceSetInTwoSpellings() {
    return {steps::triggerSource(QXFGEN_VAL_PFI_0, true), steps::triggerSource(QXFGEN_VAL_EXTERNAL, false),
            steps::roundTrip()};
}

// A terminal routed where a sparse marker then went was taken back to its default with the marker's
// waveform, though the user had routed it.
std::vector<Step> routingMadeBeforeItsMarker() {
    return {steps::createWaveform(1000, 1), steps::routeMarker(0, "PFI2", false),
            steps::configureSparseMarker(0, 0, "PFI2"), steps::commit(), steps::clearArbWaveform(0)};
}

// A sparse marker's routing followed whichever waveform was played: made on the first waveform, it went
// when a second was made. The marker alone routes the terminal: one the user also routed there stays the
// user's whatever holds it, which would hide the fault.
std::vector<Step> routingOfAMarkerBesideAnotherWaveform() {
    return {steps::createWaveform(1000, 1), steps::configureSparseMarker(0, 0, "PFI2"),
            steps::createWaveform(64, 1)};
}

// The space left of a streaming waveform from a file, read after an abort and after a round trip. What it
// found was the model's: a document carries no write positions, so the import reads a waveform from a file
// as written whole. It also fails on an abort that does not rewind the streaming waveform.
std::vector<Step> streamingWaveformFromAFileAborted() {
    return {steps::createWaveform(1000, 1, true), steps::streamingWaveform(0), steps::initiate(),
            steps::abort(), steps::roundTrip()};
}

// Deleting the frequency list selected left every read refused.
std::vector<Step> selectedFrequencyListDeleted() {
    return {steps::createFreqList(), steps::createFreqList(), steps::selectOutput(Mode::kFreqList, 0),
            steps::clearFreqList(0), steps::commit()};
}

// A frequency below every mode's least, taken while no mode in use bounds it, then refused by every read
// once a frequency list played.
std::vector<Step> frequencyNoModeTakes() {
    return {steps::checkAttribute(QXFGEN_ATTR_FUNC_FREQUENCY, "-5"),
            steps::setAttribute(QXFGEN_ATTR_FUNC_FREQUENCY, "-5"), steps::commit(), steps::createFreqList(),
            steps::selectOutput(Mode::kFreqList, 0)};
}

// A waveform deleted while the board generated a function kept its sparse marker's count and destination on
// the marker event. The reads after each call do not read the event; the round trip compares it with the
// import's, which has neither.
std::vector<Step> markedWaveformDeletedWhileGenerating() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SINE, 1.0, 1e3),
            steps::createWaveform(64, 1),
            steps::configureSparseMarker(0, 0, "PFI0"),
            steps::initiate(),
            steps::clearArbWaveform(0),
            steps::roundTrip()};
}

// A coerced frequency moved on each import: the word of the frequency it read back, set again, fell a
// rounding short of the word that made it.
std::vector<Step> coercedFrequencyImported() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SINE, 1.0, 1.0), steps::roundTrip()};
}

// The export left out the trigger's type and source that the source's view wrote: under a disabled
// trigger the import lost the terminal.
std::vector<Step> triggerSourceUnderADisabledTrigger() {
    return {steps::triggerSource(QXFGEN_VAL_PFI_3, false), steps::disableStartTrigger(), steps::roundTrip()};
}

// What a document must carry of a sparse marker on a waveform from a file: its import reads it as the
// session did.
std::vector<Step> sparseMarkerOnAWaveformFromAFile() {
    return {steps::createWaveform(64, 1, true), steps::configureSparseMarker(0, 0, "PFI0"),
            steps::roundTrip()};
}

// A script fetches its waveform by name: written again after a deletion, the waveform must be found when
// the script plays.
std::vector<Step> scriptPlayedAfterItsWaveformWasReplaced() {
    return {steps::writeNamedWaveform(0, 64, 1), steps::writeScript(0, {0}),
            steps::replaceNamedWaveform(0, 64, 1), steps::playScript(0)};
}

// A clear of the whole memory while a streaming waveform is set by name.
std::vector<Step> memoryClearedUnderAStreamingWaveform() {
    return {steps::replaceNamedWaveform(0, 64, 1), steps::streamingWaveformName(0), steps::clearArbMemory()};
}

// The list played changed by its handle while the board generated a function.
std::vector<Step> frequencyListHandleWhileGenerating() {
    return {steps::freqListHandle(-1),
            steps::selectFunction(QXFGEN_VAL_WFM_SINE, 0.0056350000000000003, 0.001), steps::initiate(),
            steps::freqListHandle(-1)};
}

// A disable left a destination an event had been given before any marker, which every read then refused.
// The event's table now refuses such a terminal at the call, so the destination cannot be left pending: the
// refusal changes nothing, and the disable after it finds nothing to keep.
std::vector<Step> eventDestinationBeforeADisable() {
    return {steps::markerDestination(0, "PXI_Star"), steps::disableAllSparseMarkers()};
}

// A frequency that a word makes exactly, whose division falls a rounding short of that word: it must give
// that word, and read back as given.
std::vector<Step> frequencyAWordMakes() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SINE, 1.0, 10000000.000007957), steps::roundTrip()};
}

// The export carried the destination an event had been given before a marker on a waveform written from
// memory, which the document does not carry: its import took the destination, yet read and exported none.
std::vector<Step> eventDestinationBeforeAMarkerOutsideTheDocument() {
    return {steps::markerDestination(0, "PFI0"), steps::createWaveform(1000, 1),
            steps::configureSparseMarker(0, 0, "PFI0"), steps::roundTrip()};
}

// The export carried the destination an event gave the marker of a waveform written from memory, which the
// document does not carry: its import took the destination, yet read and exported none.
std::vector<Step> eventDestinationOfAMarkerOutsideTheDocument() {
    return {steps::createWaveform(64, 1), steps::configureSparseMarker(0, 0, "PFI0"),
            steps::markerDestination(0, "PFI0"), steps::roundTrip()};
}

// A read refused for the unknown destination of the sparse marker that held the event still gave the
// marker the terminal the user had routed: once the marker went, the routing read as never made. A marker
// event's table now refuses such a destination at the call, so no marker holds it: the refused take-over
// changes nothing, and the routing reads as made once the waveform goes.
std::vector<Step> routingKeptThroughARefusedTakeOver() {
    return {steps::routeMarker(0, "PFI0", false), steps::createWaveform(1000, 1),
            steps::configureSparseMarker(0, 0, "PXI_Star"), steps::clearArbWaveform(-2)};
}

// A marker no event names and whose waveform nothing plays routes nothing: its destination, unknown, was
// no reason to refuse a commit. A marker event's table now refuses such a destination at the call, so the
// marker keeps the one it had, and the commit takes the session.
std::vector<Step> unknownDestinationOfAMarkerThatHoldsNothing() {
    return {steps::createWaveform(64, 1),
            steps::configureSparseMarker(0, 0, "PFI0"),
            steps::createWaveform(64, 1),
            steps::markerDestination(0, "PXI_Star"),
            steps::configureSparseMarker(1, 1, "PFI0"),
            steps::commit()};
}

// A square's highest frequency is that of the gain path its amplitude takes: an amplitude a millionth past
// what the low-gain path reaches takes the high-gain path, and its lower limit.
std::vector<Step> squareJustPastTheLowGainPath() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 2.7500027500027509, 30000000.000000134)};
}

// Outside the function's mode the gain path is chosen for the output's whole range: a square the function
// played is then held to the high-gain path's limit.
std::vector<Step> squareOfTheLowGainPathOutsideTheFunctionsMode() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 1.0, 40e6), steps::createWaveform(64, 1),
            steps::selectOutput(Mode::kArb, 0), steps::commit()};
}

// A Check of the offset while the gain set is past its own limit for the load: the Check answers for the
// gain it ties to, as the Set and the commit after it would.
std::vector<Step> offsetCheckedBesideAGainPastItsLimit() {
    return {steps::setAttribute(QXFGEN_ATTR_ARB_GAIN, "6.0063003000000004"),
            steps::checkAttribute(QXFGEN_ATTR_ARB_OFFSET, "-6.0003000000000002")};
}

// The waveform chosen is deleted: a marker made after on the one left holds the marker event or not, as
// what is played then says.
std::vector<Step> eventRoutedBesideAMarkerAfterTheChosenWaveformWent() {
    return {steps::createWaveform(1000, 1),
            steps::selectOutput(Mode::kArb, 0),
            steps::createWaveform(64, 1),
            steps::clearArbWaveform(0),
            steps::configureSparseMarker(0, 1, "PFI2"),
            steps::routeMarker(0, "PFI5", false)};
}

// The one waveform made by handle, played by default while the board generates, is not deleted then.
std::vector<Step> waveformPlayedByDefaultDeletedWhileGenerating() {
    return {steps::createWaveform(1000, 1), steps::initiate(), steps::clearArbWaveform(0)};
}

// The streaming waveform chosen by its name is not deleted by its name either.
std::vector<Step> streamingWaveformDeletedByName() {
    return {steps::writeNamedWaveform(0, 1000, 1), steps::streamingWaveformName(0),
            steps::deleteNamedWaveform(0)};
}

// A marker position the waveform played cannot take waits for the commit; its document still carries
// where the user sent the marker event.
std::vector<Step> eventDestinationBesideAMarkerPositionPastTheWaveform() {
    return {steps::createWaveform(64, 1), steps::markerDestination(0, "PFI0"),
            steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "1000"), steps::roundTrip()};
}

// A square wave's frequency taken as set while a tie waits for the commit is exported as the session
// without that tie would read it.
std::vector<Step> squareFrequencyBesideAMarkerPositionPastTheWaveform() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 0.0056350000000000003, 0.001),
            steps::createWaveform(64, 1), steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "500"),
            steps::roundTrip()};
}

// Outside arbitrary-waveform mode too, a marker position is bounded by the longest of two waveforms that
// leave none to play; the document drops the one from memory, and the import judged the position against
// the shorter one from a file, refusing every read.
std::vector<Step> markerPositionBesideAWaveformFromMemoryInFunctionMode() {
    return {steps::createWaveform(64, 1, true), steps::createWaveform(1000, 1),
            steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 0.0056350000000000003, 0.001),
            steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "64"), steps::roundTrip()};
}

// A marker position refused over a sparse marker made after it: once the marker's waveform goes, the
// marker event is routed where the user routed it.
std::vector<Step> routingKeptThroughAPositionRefusedOverAMarker() {
    return {steps::routeMarker(0, "PFI3", false), steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "0"),
            steps::createWaveform(64, 1), steps::configureSparseMarker(0, 0, "AUX0/PFI4"),
            steps::clearArbWaveform(-2)};
}

// A marker event's sparse-marker view over a file's waveform that carries no marker reads its destination
// through the event's terminal, which the marker of a waveform from memory holds: the import, where that
// marker is gone, reads it otherwise.
std::vector<Step> destinationReadThroughATerminalAMarkerOutsideTheDocumentHolds() {
    return {steps::createWaveform(64, 1, true), steps::createWaveform(1000, 1),
            steps::configureSparseMarker(0, 1, "PXI_Trig0"),
            steps::setAttribute(IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, "waveform[0]"), steps::roundTrip()};
}

// A waveform the script generated plays, deleted by its handle while the board generates it.
std::vector<Step> waveformOfTheScriptGeneratedDeletedWhileGenerating() {
    return {steps::selectOutput(Mode::kScript, 1), steps::writeNamedWaveform(1, 1000, 1),
            steps::writeScript(1, {1}), steps::initiate(), steps::clearArbWaveform(0)};
}

// A waveform of the sequence generated, deleted while the board generates it.
std::vector<Step> waveformOfTheSequenceGeneratedDeletedWhileGenerating() {
    return {steps::createWaveform(1000, 1), steps::createArbSequence({0}, {1}),
            steps::selectOutput(Mode::kSeq, 0), steps::initiate(), steps::clearArbWaveform(0)};
}

// The waveform chosen is gone, so no marker holds the marker event: the Set of a marker position beside
// the only marked waveform is taken, judged against no waveform, as the commit judges it.
std::vector<Step> markerPositionSetAfterTheChosenWaveformWent() {
    return {steps::createWaveform(64, 1),
            steps::createWaveform(64, 1),
            steps::selectOutput(Mode::kArb, 0),
            steps::clearArbWaveform(0),
            steps::configureSparseMarker(0, 1, "PXI_Trig3"),
            steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "500")};
}

// Beside a tie to a waveform that the export leaves to the commit, another pending value the commit refuses:
// the export is refused as the commit is.
std::vector<Step> exportBesideATieAndAnOffsetPastItsLimit() {
    return {steps::setAttribute(QXFGEN_ATTR_ARB_OFFSET, "-6.0003000000000002"), steps::createWaveform(64, 1),
            steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "500"), steps::roundTrip()};
}

// A view reads one value for several states behind it: set back, "External" names the first PFI line and
// "Software" no edge's source, whatever line the trigger had. What the model judged was its own: the
// driver gives the state the value names.
std::vector<Step> externalTriggerSetBack() {
    return {steps::triggerSource(QXFGEN_VAL_PFI_2, false),
            steps::anyAttribute(IVIFGEN_ATTR_START_TRIGGER_SOURCE, 0)};
}

std::vector<Step> softwareTriggerSetBack() {
    return {steps::triggerSource(QXFGEN_VAL_PFI_2, false), steps::softwareEdgeStartTrigger(),
            steps::anyAttribute(IVIFGEN_ATTR_START_TRIGGER_SOURCE, 0)};
}

// The Check of a sound amplitude beside one past the load's limit, pending: the offset's check beside it
// tested the pending amplitude as well as the one given, and refused it.
std::vector<Step> soundAmplitudeCheckedBesideOnePastTheLoadsLimit() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SINE, 12.012600600000001, 0.001),
            steps::checkAttribute(QXFGEN_ATTR_FUNC_AMPLITUDE, "0.0056350000000000003")};
}

// The Check of a square wave's frequency beside an amplitude past the load's limit, pending: the gain path
// that bounds the frequency tested the amplitude against the load, and the Check answered the amplitude's
// refusal for the frequency.
std::vector<Step> squareFrequencyCheckedBesideAnAmplitudePastTheLoadsLimit() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 12.012600600000001, 0.001),
            steps::checkAttribute(QXFGEN_ATTR_FUNC_FREQUENCY, "0.001")};
}

// A frequency a sine takes, past the largest a square takes, set while a square plays: refused by the Set,
// whose refusal names the frequency alone. The model took it for the commit to refuse.
std::vector<Step> squareFrequencyPastItsLimitSet() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 0.0056350000000000003, 0.001),
            steps::setAttribute(QXFGEN_ATTR_FUNC_FREQUENCY, "80000000")};
}

// A ramp's frequency past its high-gain path, given with an amplitude past the load's limit that chooses
// that path: taken by the configuration call, whose trial of the whole session met the amplitude's tie first,
// while a Set of the frequency beside that amplitude refuses it.
std::vector<Step> rampFrequencyPastItsPathBesideAnAmplitudePastTheLoadsLimit() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_RAMP_DOWN, 12.012600600000001, 30000000.000000134)};
}

// Without the digital filter the sample rate's range narrows: a rate only the filter takes is refused by
// its Set, and a filter switched off under such a rate is taken and leaves the commit to refuse the rate.
std::vector<Step> sampleRateBesideTheDigitalFilterOff() {
    return {steps::setAttribute(QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, "0"),
            steps::setAttribute(QXFGEN_ATTR_ARB_SAMPLE_RATE, "300000000"),
            steps::setAttribute(QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, "1"),
            steps::setAttribute(QXFGEN_ATTR_ARB_SAMPLE_RATE, "300000000"),
            steps::setAttribute(QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, "0"),
            steps::commit()};
}

// The filter's export checked its fixed value against the sample rate pending, and refused the tie the
// Set of the same value takes for the commit to refuse.
std::vector<Step> digitalFilterDisabledBesideASampleRateOnlyItTakes() {
    return {steps::setAttribute(QXFGEN_ATTR_ARB_SAMPLE_RATE, "0.001"),
            steps::switchFilter(true, false, false), steps::commit()};
}

// The duty cycle reads 0 while no square plays; set back, that 0 is the user's, and a square then leaves it
// no room for its edges: the commit and every read refuse it. What the model missed was its own.
std::vector<Step> dutyCycleReadWithoutASquareThenASquare() {
    return {steps::anyAttribute(QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 0),
            steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 0.0056350000000000003, 0.001)};
}

// A sample rate no board makes, taken by its Set and refused by the commit after it, naming only the rate.
std::vector<Step> sampleRatePastEveryBoardTakenForTheCommit() {
    return {steps::setAttribute(QXFGEN_ATTR_ARB_SAMPLE_RATE, "1000000000000")};
}

// A marker position before the first sample, which no waveform has: taken by its Set and refused by the
// commit after it, naming only the position.
std::vector<Step> markerPositionBeforeTheFirstSampleTakenForTheCommit() {
    return {steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "-2")};
}

// A square of an amplitude that takes the high-gain path, then a frequency the low-gain path alone makes:
// taken by its Set and refused by the commit after it, naming only the frequency, not the amplitude it is
// tied to.
std::vector<Step> squareFrequencyPastItsPathTakenForTheCommit() {
    return {steps::selectFunction(QXFGEN_VAL_WFM_SQUARE, 12.0006, 0.001),
            steps::setAttribute(QXFGEN_ATTR_FUNC_FREQUENCY, "80000000")};
}

// The output mode of channel 0 set alone on two channels: the commit refuses it naming the output mode of
// channel 1, which the Set did not give, a tie. The test took the other channel's attribute for the one set.
std::vector<Step> outputModeOfOneChannelBesideTheOther() {
    return {steps::anyAttribute(QXFGEN_ATTR_OUTPUT_MODE, 0)};
}

// A trigger source set again to the value it holds while a frequency list plays: taken, where every other
// Set of a setting the board cannot change while it generates is refused, the value held too.
std::vector<Step> triggerSourceSetAgainWhileGenerating() {
    return {steps::triggerSource(QXFGEN_VAL_PFI_0, true),
            steps::selectOutput(Mode::kFreqList, -1),
            steps::triggerSource(QXFGEN_VAL_EXTERNAL, true),
            steps::createFreqList(),
            steps::initiate(),
            steps::triggerSource(QXFGEN_VAL_EXTERNAL, true)};
}

// The main analog path reads as the fixed low-gain path it chose; set back as read, that path became the
// user's, and a gain past it was a tie the commit refused naming the path. What the model missed was its
// own: the main path is set back.
std::vector<Step> gainPastTheLowGainPathTheMainPathReadAs() {
    return {steps::anyAttribute(QXFGEN_ATTR_ANALOG_PATH, 0),
            steps::setAttribute(QXFGEN_ATTR_ARB_GAIN, "6.0003000000000002")};
}

// A clear of every waveform took a sparse marker's terminal back, and with it the terminal another marker
// event was exported to.
std::vector<Step> clearBesideAnotherMarkersExport() {
    return {steps::setAttribute(QXFGEN_ATTR_ARB_MARKER_POSITION, "500"),
            steps::createWaveform(1000, 1),
            steps::routeMarker(0, "PXI_Trig7", false),
            steps::routeMarker(1, "PXI_Trig1", false),
            steps::configureSparseMarker(0, 0, "PXI_Trig7"),
            steps::clearArbWaveform(-2)};
}

// A load Checked beside a gain past what a matched load takes, pending: the load is tied to every voltage
// across it, and the Check answers for those ties. The model took the load for a value of its own range.
std::vector<Step> loadCheckedBesideAGainPastItsLimit() {
    return {steps::setAttribute(QXFGEN_ATTR_ARB_GAIN, "6.0063003000000004"),
            steps::checkAttribute(QXFGEN_ATTR_LOAD_IMPEDANCE, "0.001")};
}

}  // namespace

// A selection read names the waveform or list deleted under it, which no Set takes again: the model set
// back every value read.
std::vector<Step> selectedWaveformDeletedThenSetBack() {
    return {steps::writeNamedWaveform(1, 1000, 1), steps::selectOutput(Mode::kArb, 0),
            steps::deleteNamedWaveform(1), steps::anyAttribute(QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, 3)};
}

// On two channels the other channel still named the deleted waveform, which the model's one selection did
// not follow.
std::vector<Step> selectedWaveformDeletedThenSetBackOnOneChannelOfTwo() {
    return {steps::writeNamedWaveform(0, 64, 1), steps::selectOutput(Mode::kArb, 0),
            steps::deleteNamedWaveform(0), steps::anyAttribute(QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, 3),
            steps::commit()};
}

std::vector<Step> selectedListDeletedThenSetBack() {
    return {steps::createFreqList(), steps::selectOutput(Mode::kFreqList, 0),
            steps::selectOutput(Mode::kFunc, 0), steps::clearFreqList(0),
            steps::anyAttribute(QXFGEN_ATTR_FREQ_LIST_HANDLE, 3)};
}

const std::vector<FoundSequence>& foundSequences() {
    static const std::vector<FoundSequence> sequences = {
        {"OnTheFlyChangeUnderAStreamingWaveform", kOneChannelModel, &onTheFlyChangeUnderAStreamingWaveform},
        {"SparseMarkerOnAWaveformFromAFile", kOneChannelModel, &sparseMarkerOnAWaveformFromAFile},
        {"ScriptPlayedAfterItsWaveformWasReplaced", kOneChannelModel,
         &scriptPlayedAfterItsWaveformWasReplaced},
        {"MemoryClearedUnderAStreamingWaveform", kOneChannelModel, &memoryClearedUnderAStreamingWaveform},
        {"FrequencyListHandleWhileGenerating", kOneChannelModel, &frequencyListHandleWhileGenerating},
        {"CoercedFrequencyImported", kOneChannelModel, &coercedFrequencyImported},
        {"TriggerSourceUnderADisabledTrigger", kOneChannelModel, &triggerSourceUnderADisabledTrigger},
        {"TriggerSourceSetInTwoSpellings", kTwoChannelsModel, &triggerSourceSetInTwoSpellings},
        {"RoutingMadeBeforeItsMarker", kOneChannelModel, &routingMadeBeforeItsMarker},
        {"RoutingOfAMarkerBesideAnotherWaveform", kOneChannelModel, &routingOfAMarkerBesideAnotherWaveform},
        {"StreamingWaveformFromAFileAborted", kOneChannelModel, &streamingWaveformFromAFileAborted},
        {"SelectedFrequencyListDeleted", kTwoChannelsModel, &selectedFrequencyListDeleted},
        {"FrequencyNoModeTakes", kTwoChannelsModel, &frequencyNoModeTakes},
        {"MarkedWaveformDeletedWhileGenerating", kOneChannelModel, &markedWaveformDeletedWhileGenerating},
        {"FrequencyAWordMakes", kOneChannelModel, &frequencyAWordMakes},
        {"EventDestinationBeforeADisable", kOneChannelModel, &eventDestinationBeforeADisable},
        {"EventDestinationBeforeAMarkerOutsideTheDocument", kTwoChannelsModel,
         &eventDestinationBeforeAMarkerOutsideTheDocument},
        {"EventDestinationOfAMarkerOutsideTheDocument", kOneChannelModel,
         &eventDestinationOfAMarkerOutsideTheDocument},
        {"RoutingKeptThroughARefusedTakeOver", kOneChannelModel, &routingKeptThroughARefusedTakeOver},
        {"UnknownDestinationOfAMarkerThatHoldsNothing", kOneChannelModel,
         &unknownDestinationOfAMarkerThatHoldsNothing},
        {"SquareJustPastTheLowGainPath", kOneChannelModel, &squareJustPastTheLowGainPath},
        {"SquareOfTheLowGainPathOutsideTheFunctionsMode", kTwoChannelsModel,
         &squareOfTheLowGainPathOutsideTheFunctionsMode},
        {"OffsetCheckedBesideAGainPastItsLimit", kOneChannelModel, &offsetCheckedBesideAGainPastItsLimit},
        {"EventRoutedBesideAMarkerAfterTheChosenWaveformWent", kOneChannelModel,
         &eventRoutedBesideAMarkerAfterTheChosenWaveformWent},
        {"WaveformPlayedByDefaultDeletedWhileGenerating", kOneChannelModel,
         &waveformPlayedByDefaultDeletedWhileGenerating},
        {"StreamingWaveformDeletedByName", kOneChannelModel, &streamingWaveformDeletedByName},
        {"EventDestinationBesideAMarkerPositionPastTheWaveform", kOneChannelModel,
         &eventDestinationBesideAMarkerPositionPastTheWaveform},
        {"SquareFrequencyBesideAMarkerPositionPastTheWaveform", kOneChannelModel,
         &squareFrequencyBesideAMarkerPositionPastTheWaveform},
        {"DestinationReadThroughATerminalAMarkerOutsideTheDocumentHolds", kOneChannelModel,
         &destinationReadThroughATerminalAMarkerOutsideTheDocumentHolds},
        {"WaveformOfTheSequenceGeneratedDeletedWhileGenerating", kOneChannelModel,
         &waveformOfTheSequenceGeneratedDeletedWhileGenerating},
        {"ExportBesideATieAndAnOffsetPastItsLimit", kOneChannelModel,
         &exportBesideATieAndAnOffsetPastItsLimit},
        {"MarkerPositionSetAfterTheChosenWaveformWent", kOneChannelModel,
         &markerPositionSetAfterTheChosenWaveformWent},
        {"WaveformOfTheScriptGeneratedDeletedWhileGenerating", kOneChannelModel,
         &waveformOfTheScriptGeneratedDeletedWhileGenerating},
        {"RoutingKeptThroughAPositionRefusedOverAMarker", kTwoChannelsModel,
         &routingKeptThroughAPositionRefusedOverAMarker},
        {"ExternalTriggerSetBack", kOneChannelModel, &externalTriggerSetBack},
        {"SoftwareTriggerSetBack", kOneChannelModel, &softwareTriggerSetBack},
        {"SoundAmplitudeCheckedBesideOnePastTheLoadsLimit", kTwoChannelsModel,
         &soundAmplitudeCheckedBesideOnePastTheLoadsLimit},
        {"SquareFrequencyCheckedBesideAnAmplitudePastTheLoadsLimit", kOneChannelModel,
         &squareFrequencyCheckedBesideAnAmplitudePastTheLoadsLimit},
        {"DutyCycleReadWithoutASquareThenASquare", kTwoChannelsModel,
         &dutyCycleReadWithoutASquareThenASquare},
        {"SampleRatePastEveryBoardTakenForTheCommit", kOneChannelModel,
         &sampleRatePastEveryBoardTakenForTheCommit},
        {"MarkerPositionBeforeTheFirstSampleTakenForTheCommit", kTwoChannelsModel,
         &markerPositionBeforeTheFirstSampleTakenForTheCommit},
        {"SquareFrequencyPastItsPathTakenForTheCommit", kOneChannelModel,
         &squareFrequencyPastItsPathTakenForTheCommit},
        {"SquareFrequencyPastItsLimitSet", kOneChannelModel, &squareFrequencyPastItsLimitSet},
        {"OutputModeOfOneChannelBesideTheOther", kTwoChannelsModel, &outputModeOfOneChannelBesideTheOther},
        {"MarkerPositionBesideAWaveformFromMemoryInFunctionMode", kOneChannelModel,
         &markerPositionBesideAWaveformFromMemoryInFunctionMode},
        {"TriggerSourceSetAgainWhileGenerating", kOneChannelModel, &triggerSourceSetAgainWhileGenerating},
        {"GainPastTheLowGainPathTheMainPathReadAs", kOneChannelModel,
         &gainPastTheLowGainPathTheMainPathReadAs},
        {"ClearBesideAnotherMarkersExport", kTwoChannelsModel, &clearBesideAnotherMarkersExport},
        {"LoadCheckedBesideAGainPastItsLimit", kOneChannelModel, &loadCheckedBesideAGainPastItsLimit},
        {"SequenceStepDeletedThenCommitted", kOneChannelModel, &sequenceStepDeletedThenCommitted},
        {"SelectedWaveformDeletedThenSetBack", kOneChannelModel, &selectedWaveformDeletedThenSetBack},
        {"SelectedListDeletedThenSetBack", kOneChannelModel, &selectedListDeletedThenSetBack},
        {"SelectedWaveformDeletedThenSetBackOnOneChannelOfTwo", kTwoChannelsModel,
         &selectedWaveformDeletedThenSetBackOnOneChannelOfTwo},
        {"SampleRateBesideTheDigitalFilterOff", kTwoChannelsModel, &sampleRateBesideTheDigitalFilterOff},
        {"DigitalFilterDisabledBesideASampleRateOnlyItTakes", kOneChannelModel,
         &digitalFilterDisabledBesideASampleRateOnlyItTakes},
        {"RampFrequencyPastItsPathBesideAnAmplitudePastTheLoadsLimit", kOneChannelModel,
         &rampFrequencyPastItsPathBesideAnAmplitudePastTheLoadsLimit},
    };
    return sequences;
}

void PrintTo(const FoundSequence& found, std::ostream* out) {
    *out << found.label << " on " << found.model;
}

}  // namespace sessionProperty
