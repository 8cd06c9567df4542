/*
 * Answers, from plain public fields, which calls a simulated waveform generator session must
 * accept and what it reads back. Callers write the fields directly or through the few mutating
 * methods, and the const methods work everything out afresh from them on each call. Lookups such
 * as waveform() and playedWaveform() feed the checks whose names end in Sound, which combine into
 * commitSound() and then initiateSound(). Deleted waveforms and sequences stay in their vectors
 * with alive cleared, so a selection can still point at something gone, and many methods treat
 * that differently from no selection. After a deletion, dropDeadMarkers() must run so that markers
 * and events follow their waveforms.
 */
#include "tests/api/property/SessionModel.h"

#include "api/include/qxFgenVelmarAttributes.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace sessionProperty {

// The pattern starts with an empty alternative, so an empty name, meaning nothing was routed,
// counts as known. The whole string must match: "PFI5" passes, "PFI6" and "PFI5x" do not.
bool knownTerminal(const std::string& terminal) {
    static const std::regex kKnown(R"x(|PXI_Trig[0-7]|PFI[0-5]|AUX0/PFI[0-7])x");
    return std::regex_match(terminal, kKnown);
}

// The members are initialised in the order the class declares them, so values copies the parameter
// before defaults moves from it. Declaring defaults ahead of values would fill the channels from a
// moved-from map, and the later at() lookups could throw.
SessionModel::SessionModel(ViInt32 channels, std::map<ViAttr, double> defaults)
    : channels(channels),
      values(static_cast<std::size_t>(channels), defaults),
      defaults(std::move(defaults)),
      digitalFilter(static_cast<std::size_t>(channels), true),
      frequencyList(static_cast<std::size_t>(channels), kNoHandle) {}

// The pointer goes into the waveforms vector, so it holds only until a waveform is added.
// kNoHandle finds nothing.
const Waveform* SessionModel::waveform(ViInt32 handle) const {
    for (const Waveform& made : waveforms)
        if (made.alive && handle != kNoHandle && made.handle == handle)
            return &made;
    return nullptr;
}

// An empty name finds nothing; otherwise it would match the waveforms made by handle, whose names
// are all empty.
const Waveform* SessionModel::namedWaveform(const std::string& name) const {
    for (const Waveform& made : waveforms)
        if (made.alive && !name.empty() && made.name == name)
            return &made;
    return nullptr;
}

bool SessionModel::handleFree(ViInt32 handle) const {
    return !waveform(handle);
}

const Sequence* SessionModel::sequence(ViInt32 handle) const {
    for (const Sequence& made : sequences)
        if (made.alive && made.handle == handle)
            return &made;
    return nullptr;
}

bool SessionModel::frequencyListAlive(ViInt32 handle) const {
    return std::any_of(frequencyLists.begin(), frequencyLists.end(),
                       [&](const FrequencyList& list) { return list.alive && list.handle == handle; });
}

namespace {

// What a mode plays of those made: the one selected, or with none selected the only one alive; kNoHandle
// when there is none.
template <typename Made>
ViInt32 playedOf(const std::vector<Made>& made, ViInt32 selected) {
    // With handles 0 and 1 alive and none selected, nothing plays; once 1 is deleted, 0 does.
    const auto alive = [](const Made& one) { return one.alive; };
    const auto chosen = std::find_if(made.begin(), made.end(),
                                     [&](const Made& one) { return one.alive && one.handle == selected; });
    if (chosen != made.end())
        return selected;
    if (selected == kNoHandle && std::count_if(made.begin(), made.end(), alive) == 1)
        return std::find_if(made.begin(), made.end(), alive)->handle;
    // A selected handle that is gone ends here too, even when exactly one other is alive: a stale
    // selection does not fall back.
    return kNoHandle;
}

}  // namespace

// The channel must lie in 0 to channels - 1, as at() throws for any other.
ViInt32 SessionModel::selectedList(ViInt32 channel) const {
    return playedOf(frequencyLists, frequencyList.at(static_cast<std::size_t>(channel)));
}

bool SessionModel::everyChannelHasList() const {
    for (ViInt32 channel = 0; channel < channels; ++channel)
        if (selectedList(channel) == kNoHandle)
            return false;
    return true;
}

ViInt32 SessionModel::selectedSequence() const {
    return playedOf(sequences, arbSequence);
}

// Covers only what a commit looks at. The modes that answer true here have their missing
// waveforms, sequences and scripts caught by initiateSound().
bool SessionModel::selectionSound() const {
    if (!selectionKnown)
        return false;
    switch (mode) {
        // What was deleted under a selection is looked for when generation starts: the waveforms a
        // sequence's steps name, as those a script fetches.
        case Mode::kFunc:
        case Mode::kArb:
        case Mode::kScript:
        case Mode::kSeq:
            return true;
        case Mode::kFreqList:
            return everyChannelHasList();
    }
    return false;
}

bool SessionModel::sequencePlayable() const {
    const Sequence* selected = sequence(selectedSequence());
    // A sequence without steps passes, since all_of is true of an empty range.
    return selected && std::all_of(selected->waveforms.begin(), selected->waveforms.end(),
                                   [&](ViInt32 handle) { return waveform(handle) != nullptr; });
}

bool SessionModel::scriptPlayable() const {
    const auto found = scripts.find(script);
    return found != scripts.end() &&
           std::all_of(found->second.begin(), found->second.end(),
                       [&](const std::string& name) { return namedWaveform(name) != nullptr; });
}

bool SessionModel::sparseMarkersSound() const {
    return std::all_of(sparseMarkers.begin(), sparseMarkers.end(), [&](const auto& entry) {
        const Waveform* marked = waveform(entry.second.waveform);
        return marked && playable(entry.second.indexes, marked->perChannel);
    });
}

// The number of indexes is bounded as well as their spacing, so the last one also needs its four
// samples. Indexes 0 and 4 are inside a length of 5 and far enough apart, but 2 * 4 = 8 exceeds 5,
// so they are refused; a length of 8 takes them. An empty list passes.
bool SessionModel::playable(const std::vector<ViInt64>& indexes, ViInt64 length) {
    constexpr ViInt64 kLeastDistance = 4;
    const bool inside = std::all_of(indexes.begin(), indexes.end(),
                                    [&](ViInt64 index) { return index >= 0 && index < length; });
    const bool apart = std::adjacent_find(indexes.begin(), indexes.end(), [](ViInt64 a, ViInt64 b) {
                           return b < a + kLeastDistance;
                       }) == indexes.end();
    return inside && apart && static_cast<ViInt64>(indexes.size()) * kLeastDistance <= length;
}

// Judges one value against the others pending on the channel, so the answer can change when the
// gain, load, shape, amplitude, mode or digital filter does. The limits are scaled to the load
// first, and the special cases come before the row's own check because they replace or tighten it.
bool SessionModel::takes(const RangedAttribute& matched, double value, ViInt32 channel) const {
    const RangedAttribute row = atTheLoad(matched, channel);
    // The offset stays within the gain where the gain counts.
    if (row.id == QXFGEN_ATTR_ARB_OFFSET && row.countsIn(mode) &&
        !atMost(std::abs(value), values.at(channel).at(QXFGEN_ATTR_ARB_GAIN)))
        return false;
    // A DC function has no amplitude to bound.
    if (row.id == QXFGEN_ATTR_FUNC_AMPLITUDE && shape == QXFGEN_VAL_WFM_DC && mode == Mode::kFunc)
        return !row.outsideEveryMode(value);
    // The oscillator's frequency word is made in every mode once the function has a shape.
    if (row.id == QXFGEN_ATTR_FUNC_FREQUENCY && oscillatorMakesAFrequency())
        return row.takes(Mode::kFunc, value) && atMost(value, greatestFrequency(channel));
    if (row.id == QXFGEN_ATTR_ARB_SAMPLE_RATE)
        return sampleRateTakes(value, channel);
    return row.takes(mode, value);
}

// The rows' voltages are those across a matched load, which takes half the output; another load takes its
// own share.
double SessionModel::loadScale(ViInt32 channel) const {
    // Gives 1 at a matched load, which -1 stands for, and 2 at a load whose factor is twice the
    // matched one.
    return loadFactor(values.at(channel).at(QXFGEN_ATTR_LOAD_IMPEDANCE)) / loadFactor(-1);
}

// Works on a copy, so the row passed in keeps its matched-load limits and can be scaled again for
// another channel. Passing in a row already scaled would apply the load twice.
RangedAttribute SessionModel::atTheLoad(const RangedAttribute& row, ViInt32 channel) const {
    RangedAttribute scaled = row;
    if (row.acrossTheLoad()) {
        scaled.least *= loadScale(channel);
        scaled.most *= loadScale(channel);
    }
    return scaled;
}

bool SessionModel::frequencyPastItsWaveformsLimit(const RangedAttribute& row, double value,
                                                  ViInt32 channel) const {
    // Mirrors the frequency case of takes() with the last test inverted, so the two must change
    // together. It is true only when the waveform's own limit is what refuses the value, not the
    // row's range.
    return row.id == QXFGEN_ATTR_FUNC_FREQUENCY && oscillatorMakesAFrequency() &&
           row.takes(Mode::kFunc, value) && !atMost(value, greatestFrequency(channel));
}

namespace {

// The simulated 6634's greatest oscillator frequencies, by the header's table: a sine's (and a noise's and a
// user waveform's), and those of a square, a triangle and a ramp on the low-gain and the high-gain path.
constexpr double kGreatestSineFrequency = 80e6;
constexpr double kGreatestOnTheLowGainPath = 50e6;
constexpr double kGreatestOnTheHighGainPath = 30e6;

// The shapes left out, DC among them, get the sine's limit in greatestFrequency().
bool boundByTheGainPath(ViInt32 shape) {
    return shape == QXFGEN_VAL_WFM_SQUARE || shape == QXFGEN_VAL_WFM_TRIANGLE ||
           shape == QXFGEN_VAL_WFM_RAMP_UP || shape == QXFGEN_VAL_WFM_RAMP_DOWN;
}

}  // namespace

double SessionModel::greatestFrequency(ViInt32 channel) const {
    if (mode == Mode::kFreqList || !boundByTheGainPath(shape))
        return kGreatestSineFrequency;
    // The low-gain path reaches 5.5 V at the output, 2.75 V across the matched load; the choice counts an
    // amplitude within a millionth of that as reached. Outside the function's own mode the path is chosen
    // for the output's whole range.
    constexpr double kLowGainAtAMatchedLoad = 2.75;
    constexpr double kChoiceTolerance = 1e-6;
    // The limit moves with the load: 2.75 V at a scale of 1, 5.5 V at a scale of 2.
    const double kLowGainAmplitude = kLowGainAtAMatchedLoad * loadScale(channel);
    const double amplitude = values.at(channel).at(QXFGEN_ATTR_FUNC_AMPLITUDE);
    // At a scale of 1, an amplitude of 3 is over by 0.25 / 3, about 0.083, and takes the high-gain
    // path. 2.750001 is over by about 3.6e-7 of itself, under the tolerance, and stays on the
    // low-gain path.
    const bool beyondLowGain =
        amplitude > kLowGainAmplitude && (amplitude - kLowGainAmplitude) / amplitude >= kChoiceTolerance;
    return mode == Mode::kFunc && !beyondLowGain ? kGreatestOnTheLowGainPath : kGreatestOnTheHighGainPath;
}

// The other function shapes, DC included, keep the filter on, as do the arbitrary, sequence and
// script modes.
bool SessionModel::analogFilterApplied() const {
    return !(mode == Mode::kFreqList || (mode == Mode::kFunc && shape == QXFGEN_VAL_WFM_SINE));
}

bool SessionModel::sampleRateTakes(double rate, ViInt32 channel) const {
    // The 6634's range without the digital filter, by the header's table; with it, the row's own.
    constexpr double kLeastUnfiltered = 10;
    constexpr double kGreatestUnfiltered = 250e6;
    // This row is fetched afresh and not scaled to the load. Without the digital filter neither it
    // nor the output mode is consulted.
    const RangedAttribute& row = rangedAttribute(QXFGEN_ATTR_ARB_SAMPLE_RATE);
    if (digitalFilter.at(static_cast<std::size_t>(channel)))
        return row.takes(mode, rate);
    return atMost(kLeastUnfiltered, rate) && atMost(rate, kGreatestUnfiltered);
}

// Rounds only what is read back; the pending value stays as set, so a later change of shape or
// mode can make it read unrounded again.
double SessionModel::reading(const RangedAttribute& row, ViInt32 channel) const {
    const double value = values.at(static_cast<std::size_t>(channel)).at(row.id);
    // A DC function makes no frequency: its value reads as set.
    return row.coerced && oscillatorMakesAFrequency() ? row.roundedDown(value) : value;
}

// A shape other than DC counts in every output mode, not only in function mode, so a frequency can
// be refused while an arbitrary waveform is selected.
bool SessionModel::oscillatorMakesAFrequency() const {
    // A frequency list plays its own sine.
    return shape != QXFGEN_VAL_WFM_DC || mode == Mode::kFreqList;
}

// Each routed event is checked by what its terminal reads now, not by the stored route: if a
// sparse marker holds the event, the marker's destination is judged instead. Events that were
// never routed are left to heldTerminalsKnown().
bool SessionModel::terminalsSound() const {
    return knownTerminal(startTriggerTerminal) &&
           std::all_of(markerTerminals.begin(), markerTerminals.end(),
                       [&](const auto& entry) { return knownTerminal(terminalOf(entry.first)); }) &&
           std::all_of(eventDestinations.begin(), eventDestinations.end(),
                       [&](const auto& entry) { return knownTerminal(entry.second); });
}

// Rows are checked together because some limits depend on other values, such as the offset's on
// the gain. A change to one attribute can therefore make another one unsound.
bool SessionModel::rangedValuesSound() const {
    for (ViInt32 channel = 0; channel < channels; ++channel)
        for (const RangedAttribute& row : rangedAttributes())
            if (!takes(row, values.at(channel).at(row.id), channel))
                return false;
    return true;
}

void SessionModel::setOnEveryChannel(ViAttr id, double value) {
    for (std::map<ViAttr, double>& channelValues : values)
        channelValues[id] = value;
}

const Waveform* SessionModel::streamingWaveformSet() const {
    // A name that is set wins over the handle, even when no waveform of that name exists.
    return streamingName.empty() ? waveform(streamingWaveform) : namedWaveform(streamingName);
}

ViInt32 SessionModel::streamingTarget() const {
    const Waveform* streamed = streamingWaveformSet();
    const bool oscillatorPlays = mode == Mode::kFunc || mode == Mode::kFreqList;
    return streamed && !oscillatorPlays ? streamed->handle : kNoHandle;
}

// Nothing set is sound. A name or handle that is set but finds no living waveform is not.
bool SessionModel::streamingSound() const {
    const Waveform* streamed = streamingWaveformSet();
    const bool set = streamingWaveform != kNoHandle || !streamingName.empty();
    return !set || (streamed && streamed->streamable());
}

// The map is sorted by name, so if several markers sit on one waveform the first name in that
// order is given.
std::string SessionModel::markerOf(ViInt32 handle) const {
    for (const auto& [name, marker] : sparseMarkers)
        if (marker.waveform == handle)
            return name;
    return "";
}

std::string SessionModel::markerNamedBy(const std::string& markerEvent) const {
    const auto named = eventWaveforms.find(markerEvent);
    return named == eventWaveforms.end() || !waveform(named->second) ? "" : markerOf(named->second);
}

bool SessionModel::markerPositionTakenWith(const Waveform& made) const {
    // The trial runs on a copy, so this session keeps its waveforms and its next handle. With
    // position 50 and no waveform made, adding one of 40 samples makes it the only one, hence the
    // one played, and the position is refused.
    SessionModel after = *this;
    after.waveforms.push_back(made);
    if (made.handle == kNoHandle)
        after.waveforms.back().handle = nextHandle;
    return after.markerPositionSound();
}

std::vector<std::string> SessionModel::sparseMarkerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, marker] : sparseMarkers)
        names.push_back(name);
    return names;
}

// A chosen handle that is gone gives kNoHandle and never falls back to the only one left. Without
// a choice, named waveforms are not counted, so one made by handle plays however many named ones
// exist.
ViInt32 SessionModel::playedWaveform() const {
    if (arbWaveform != kNoHandle)
        return waveform(arbWaveform) ? arbWaveform : kNoHandle;
    const auto byHandle = [](const Waveform& made) { return made.alive && made.name.empty(); };
    if (std::count_if(waveforms.begin(), waveforms.end(), byHandle) == 1)
        return std::find_if(waveforms.begin(), waveforms.end(), byHandle)->handle;
    return kNoHandle;
}

// The caller passes a copy with its change already applied; only the waveforms the two would play
// are compared.
bool SessionModel::playsAnotherWhileGenerating(const SessionModel& after) const {
    return generating && mode == Mode::kArb && after.playedWaveform() != playedWaveform();
}

// A sequence refers to its waveforms by handle and a script by name, so a waveform made by handle
// is never in use by a script.
bool SessionModel::generatesInItsScriptOrSequence(const Waveform& made) const {
    if (!generating)
        return false;
    if (mode == Mode::kSeq) {
        const Sequence* played = sequence(selectedSequence());
        return played && std::ranges::find(played->waveforms, made.handle) != played->waveforms.end();
    }
    if (mode != Mode::kScript || made.name.empty())
        return false;
    const auto generated = scripts.find(script);
    return generated != scripts.end() &&
           std::ranges::find(generated->second, made.name) != generated->second.end();
}

std::string SessionModel::holder() const {
    const ViInt32 played = playedWaveform();
    if (played != kNoHandle)
        return markerOf(played);
    // A waveform chosen and gone plays nothing, so no marker holds the event.
    if (arbWaveform != kNoHandle)
        return "";
    // Reached only when no waveform is chosen and the number made by handle is not one. With three
    // such waveforms of which one carries a marker, that marker holds the event; if two carry one,
    // none does.
    std::vector<std::string> carried;
    for (const Waveform& made : waveforms)
        if (made.alive && made.name.empty() && !markerOf(made.handle).empty())
            carried.push_back(markerOf(made.handle));
    return carried.size() == 1 ? carried.front() : "";
}

std::string SessionModel::terminalOf(const std::string& markerEvent) const {
    const std::string held = heldBy(markerEvent);
    // heldBy() gives either an empty string or a key of sparseMarkers, so at() finds it. The
    // holder's destination hides the user's route without erasing it.
    if (!held.empty())
        return sparseMarkers.at(held).destination;
    const auto set = markerTerminals.find(markerEvent);
    return set == markerTerminals.end() ? "" : set->second;
}

// On two channels with a marker position set, "Marker0" is held by none while "Marker1" still can
// be. "Marker2" names no channel there and is never held.
std::string SessionModel::heldBy(const std::string& markerEvent) const {
    for (ViInt32 channel = 0; channel < channels; ++channel)
        if (markerEvent == "Marker" + std::to_string(channel) && (channel != 0 || markerPosition == -1))
            return holder();
    return "";
}

// Erases a user's route once a marker with another destination holds the event, so that the
// terminal later reads empty and not the old route. Call it while the marker still holds the
// event, as afterwards there is nothing to compare with.
void SessionModel::releaseHeldTerminals() {
    for (auto terminal = markerTerminals.begin(); terminal != markerTerminals.end();) {
        const std::string held = heldBy(terminal->first);
        const bool takenOver = !held.empty() && sparseMarkers.at(held).destination != terminal->second;
        terminal = takenOver ? markerTerminals.erase(terminal) : std::next(terminal);
    }
}

bool SessionModel::markerPositionSound() const {
    return markerPosition >= -1 && markerPositionRefusal() == VI_SUCCESS;
}

ViStatus SessionModel::markerPositionRefusal() const {
    // Without a position there is nothing to conflict with, so this must come before the look at
    // the holder: a sparse marker alone is no reason to refuse.
    if (markerPosition == -1)
        return VI_SUCCESS;
    if (!holder().empty())
        return kRefusedOverSparseMarker;
    return markerPositionFits() ? VI_SUCCESS : kRefusedPastTheWaveform;
}

// Positions count from 0, so a waveform of 100 samples takes 0 to 99. With waveforms of 100 and
// 200 samples and none chosen, 150 fits because the longest is the bound. With no waveform made by
// handle, any position fits.
bool SessionModel::markerPositionFits() const {
    if (const Waveform* played = waveform(playedWaveform()))
        return markerPosition < played->perChannel;
    // A waveform chosen and gone holds nothing: the start refuses the missing waveform itself.
    if (arbWaveform != kNoHandle)
        return true;
    ViInt64 longest = -1;
    for (const Waveform& made : waveforms)
        if (made.alive && made.name.empty())
            longest = std::max(longest, made.perChannel);
    return longest == -1 || markerPosition < longest;
}

// Unlike playedWaveform(), this still names a waveform when several were made by handle and none
// is chosen. A chosen waveform that came from a file, or is gone, gives kNoHandle.
ViInt32 SessionModel::waveformFromMemoryPlayed() const {
    if (arbWaveform != kNoHandle) {
        const Waveform* chosen = waveform(arbWaveform);
        return chosen && chosen->file.empty() ? arbWaveform : kNoHandle;
    }
    ViInt32 lowest = kNoHandle;
    for (const Waveform& made : waveforms)
        if (made.alive && made.name.empty() && made.file.empty() &&
            (lowest == kNoHandle || made.handle < lowest))
            lowest = made.handle;
    return lowest;
}

SessionModel SessionModel::imported() const {
    // A copy is built and changed because the const members rule out assigning one model to
    // another.
    SessionModel twin = *this;
    for (Waveform& made : twin.waveforms)
        made.alive = made.alive && made.name.empty() && !made.file.empty();
    // The markers are looked up in the twin after its waveforms were marked, so those of waveforms
    // not carried over go too.
    std::erase_if(twin.sparseMarkers,
                  [&](const auto& marker) { return !twin.waveform(marker.second.waveform); });
    // Asked of this session and not of the twin, where the waveforms from memory are already
    // marked gone. The handle chosen then finds nothing in the twin, so playedWaveform() gives
    // none there.
    if (const ViInt32 fromMemory = waveformFromMemoryPlayed(); fromMemory != kNoHandle)
        twin.arbWaveform = fromMemory;
    return twin;
}

bool SessionModel::pendingValuesSound() const {
    return selectionKnown && rangedValuesSound() && terminalsSound() && heldTerminalsKnown() &&
           sparseMarkersSound() && streamingSound() && markerPositionSound() && triggerModeSound() &&
           squareDutyCycleSound();
}

// Another trigger mode may stay pending in the other output modes; it starts to count on the
// change to function mode.
bool SessionModel::triggerModeSound() const {
    return mode != Mode::kFunc || triggerMode == QXFGEN_VAL_CONTINUOUS;
}

// All channels share one shape, so a single channel in the set is enough to refuse a square.
bool SessionModel::squareDutyCycleSound() const {
    return mode != Mode::kFunc || shape != QXFGEN_VAL_WFM_SQUARE || dutyCycleZero.empty();
}

// Goes through every channel's event, including those the user never routed, which
// terminalsSound() does not visit. An event neither held nor routed reads empty and passes.
bool SessionModel::heldTerminalsKnown() const {
    for (ViInt32 channel = 0; channel < channels; ++channel)
        if (!knownTerminal(terminalOf("Marker" + std::to_string(channel))))
            return false;
    return true;
}

// Leaves out some of what pendingValuesSound() checks, so a read can go through in a session whose
// commit is refused. A new check has to be placed in one or both on purpose.
bool SessionModel::readsRefused() const {
    return !(rangedValuesSound() && terminalsSound() && heldTerminalsKnown() && markerPositionSound() &&
             squareDutyCycleSound());
}

bool SessionModel::commitSound() const {
    // The handle is checked on its own because streamingSound() looks at the name alone when one
    // is set: a stale handle beneath a good name still makes the commit unsound.
    return pendingValuesSound() && selectionSound() &&
           (streamingWaveform == kNoHandle || waveform(streamingWaveform));
}

// Everything a commit needs comes first, and a session already generating cannot start again. The
// switch then adds what selectionSound() let through, namely whether the selected mode really has
// something to play.
bool SessionModel::initiateSound() const {
    if (!commitSound() || generating)
        return false;
    switch (mode) {
        case Mode::kArb:
            return playedWaveform() != kNoHandle;
        case Mode::kSeq:
            return selectedSequence() != kNoHandle && sequencePlayable();
        case Mode::kFreqList:
            return everyChannelHasList();
        case Mode::kScript:
            return scriptPlayable();
        case Mode::kFunc:
            return true;
    }
    return false;
}

// Adds without a bound, so the caller first compares the size with spaceLeft(). The name must not
// be empty, as that would match every living waveform made by handle.
void SessionModel::writeInto(const std::string& name, ViInt64 perChannel) {
    for (Waveform& made : waveforms)
        if (made.alive && made.name == name)
            made.written += perChannel;
}

// With several channels only channel 0 rewinds, so written stays and the gap is noted. After 600
// of 1000 samples, spaceLeft() stays 400 while spaceLeftOnChannel0() gives 1000 - 600 + 600 =
// 1000. With one channel, written itself returns to 0.
void SessionModel::abortGeneration() {
    for (Waveform& made : waveforms)
        if (generating && made.alive && made.handle == streamedWhileGenerating) {
            if (channels == 1)
                made.written = 0;
            else
                made.channel0Behind = made.written;
        }
    // Cleared after the loop, which reads both fields to find the streamed waveform.
    generating = false;
    streamedWhileGenerating = kNoHandle;
}

// The entry stays in the vector and the selections that name it are left alone; that is how other
// methods tell a waveform chosen and gone from none chosen.
void SessionModel::deleteWaveform(ViInt32 handle) {
    for (Waveform& made : waveforms)
        if (made.handle == handle)
            made.alive = false;
    dropDeadMarkers();
}

// Relies on the alive flags, so they must be updated before the call.
void SessionModel::dropDeadMarkers() {
    for (auto marker = sparseMarkers.begin(); marker != sparseMarkers.end();)
        marker = waveform(marker->second.waveform) ? std::next(marker) : sparseMarkers.erase(marker);
    // An event that named a deleted waveform names none, even once its handle is given again.
    std::erase_if(eventWaveforms, [&](const auto& event) { return !waveform(event.second); });
}

void SessionModel::deleteNamedWaveform(const std::string& name) {
    for (Waveform& made : waveforms)
        if (made.name == name)
            made.alive = false;
    dropDeadMarkers();
}

// Frequency lists and selections are kept. As handles start again from 0, a selection left from
// before can come to name a new waveform.
void SessionModel::clearMemory() {
    for (Waveform& made : waveforms)
        made.alive = false;
    for (Sequence& made : sequences)
        made.alive = false;
    // Freeing the whole memory takes the compiled scripts with it.
    scripts.clear();
    nextHandle = 0;
    dropDeadMarkers();
}

// Keeps the waveforms, sequences, lists and scripts, and nextHandle with them, so handles in use
// are not given out again. It also forgets which waveform was streamed, so a caller that needs the
// write position rewound calls abortGeneration() first.
void SessionModel::resetSettings() {
    sparseMarkers.clear();
    markerTerminals.clear();
    eventWaveforms.clear();
    eventDestinations.clear();
    streamingWaveform = streamedWhileGenerating = kNoHandle;
    streamingName.clear();
    mode = Mode::kArb;
    arbWaveform = arbSequence = kNoHandle;
    // The vectors with an entry for each channel are refilled, not cleared, because lookups by
    // channel use at().
    frequencyList.assign(static_cast<std::size_t>(channels), kNoHandle);
    markerPosition = -1;
    script.clear();
    values.assign(static_cast<std::size_t>(channels), defaults);
    shape = QXFGEN_VAL_WFM_DC;
    digitalFilter.assign(static_cast<std::size_t>(channels), true);
    triggerMode = QXFGEN_VAL_CONTINUOUS;
    dutyCycleZero.clear();
    absoluteDelay = 0.0;
    startTriggerTerminal.clear();
    selectionKnown = true;
    generating = false;
}

namespace {
// The period of the simulated 6634's sample clock, 800 MHz: an adjustment moves the delay by at most one,
// and the absolute delay lies within half of one either way.
constexpr double kSamplePeriod = 1.25e-9;
}  // namespace

// Both ends, 0.625 ns either way, are taken. A NaN compares false and is refused.
bool SessionModel::delayTaken(double delay) {
    return std::abs(delay) <= kSamplePeriod / 2;
}

bool SessionModel::adjustmentTaken(double adjustment) {
    return std::isfinite(adjustment) && std::abs(adjustment) <= kSamplePeriod;
}

// Expects a delay and an adjustment already taken, so that one subtraction is enough. From 0.5 ns,
// moving by 0.3 gives 0.8, which folds to -0.45. From 0, moving by -0.2 becomes 1.05 and folds
// back to -0.2. A result of exactly half a period lands on the negative side.
double SessionModel::adjustedDelay(double delay, double adjustment) {
    delay += adjustment < 0 ? adjustment + kSamplePeriod : adjustment;
    return delay >= kSamplePeriod / 2 ? delay - kSamplePeriod : delay;
}

// With selectionKnown false, pendingValuesSound(), commitSound() and initiateSound() all answer
// false. Among the methods here only resetSettings() turns it back on.
void SessionModel::forgetSettings() {
    markerTerminals.clear();
    selectionKnown = false;
}

}  // namespace sessionProperty
