#pragma once

// What a user can observe of one session, as the calls the property test made should have left it: the
// waveforms, sequences, scripts, frequency lists and sparse markers made and not deleted, the marker
// terminals routed, what each output mode selects and whether the board generates. The test reads the
// session back against it, and asks it whether a commit or an initiate must be taken.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxFgenVelmarAttributes.h"
#include "tests/api/property/RangedAttributes.h"

namespace sessionProperty {

inline constexpr ViInt32 kNoHandle = -1;
inline constexpr auto kRefusedOverSparseMarker = static_cast<ViStatus>(0xBFFA0010);
inline constexpr auto kRefusedPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);

struct Waveform {
    ViInt32 handle = kNoHandle;
    std::string name{};  // empty for a waveform made by handle
    ViInt64 perChannel = 0;
    // The write position: samples of each channel written, from the start or since an abort rewound it.
    ViInt64 written = 0;
    std::string file{};  // the file it was made from, empty for one written from memory
    bool alive = true;
    // How far channel 0's write position is behind the others': only channel 0 streams here, so an abort
    // rewinds it alone.
    ViInt64 channel0Behind = 0;
    // Long enough to stream: the board's streaming window of 2 * (100 + 40) samples a channel, and one more.
    bool streamable() const { return perChannel >= 2 * (100 + 40) + 1; }
};

struct Sequence {
    ViInt32 handle = kNoHandle;
    std::vector<ViInt32> waveforms{};
    bool alive = true;
};

struct FrequencyList {
    ViInt32 handle = kNoHandle;
    bool alive = true;
};

struct SparseMarker {
    ViInt32 waveform = kNoHandle;
    std::vector<ViInt64> indexes{};
    std::string destination{};
};

// The terminals a board routes to, by the names the property test gives them.
bool knownTerminal(const std::string& terminal);

class SessionModel {
public:
    // A fresh session: its ranged values are the defaults given.
    SessionModel(ViInt32 channels, std::map<ViAttr, double> defaults);

    const Waveform* waveform(ViInt32 handle) const;  // an alive one
    const Waveform* namedWaveform(const std::string& name) const;
    // The streaming waveform, by name or handle, when it exists.
    const Waveform* streamingWaveformSet() const;
    // No waveform holds the handle: named waveforms take handles too, those of deleted ones among them.
    bool handleFree(ViInt32 handle) const;
    const Sequence* sequence(ViInt32 handle) const;
    bool frequencyListAlive(ViInt32 handle) const;
    // The list frequency-list mode plays on the channel: the one selected, or with none the only one made;
    // kNoHandle when there is none.
    ViInt32 selectedList(ViInt32 channel) const;
    // The sequence sequence mode plays, chosen the same way.
    ViInt32 selectedSequence() const;

    // A commit must be taken: every value set since the last commit is one it takes, and what the output
    // mode selects, the sparse markers and the streaming waveform name what exists.
    bool commitSound() const;
    // An initiate must be taken: the commit must, and the output mode has something to play.
    bool initiateSound() const;
    // The waveform channel 0 plays in arbitrary-waveform mode: the one selected, or the only one made by
    // handle; kNoHandle when there is none.
    ViInt32 playedWaveform() const;
    // While the board generates a waveform, a change after which another (or none) would play is refused.
    bool playsAnotherWhileGenerating(const SessionModel& after) const;
    // While the board generates a script or a sequence, the waveforms it plays are the board's: their
    // deletion is refused.
    bool generatesInItsScriptOrSequence(const Waveform& made) const;
    // The sparse marker that holds a channel's marker event: that of the waveform played, or, when none is
    // chosen, of the only waveform made by handle that carries one; empty when there is none or the waveform
    // chosen is gone. It keeps out a Set of the marker position too. Every channel plays the same waveform
    // here.
    std::string holder() const;
    // The sparse marker holding the marker event ("Marker0", ...), empty when none does: only a channel's
    // own event is held, channel 0's only while it sets no marker position.
    std::string heldBy(const std::string& markerEvent) const;
    // What the marker event's terminal reads: its holder's destination, or what the user routed it to.
    std::string terminalOf(const std::string& markerEvent) const;
    // A terminal a holder took goes back to its default once nothing holds it, not to what the user set;
    // one the user routed where the holder's marker goes stays the user's.
    void releaseHeldTerminals();
    // Every pending value is sound, and the marker position is not set over that marker: a call that
    // verifies the session (a read, a write of waveform memory) is not refused for them.
    bool pendingValuesSound() const;
    // A read is refused for a wrong pending value: all but a streaming waveform too short to commit, which
    // only the commit looks at.
    bool readsRefused() const;
    // The waveform written from memory on which the channel's choice rests, in every output mode, which no
    // document carries: the one chosen, or with none chosen the lowest made by handle (the only one, which
    // plays, or one of several, which leave none to play and bound the marker position); kNoHandle when there
    // is none. The export names it as the waveform chosen, so that the import plays none and a refusal of its
    // commit or start names it.
    ViInt32 waveformFromMemoryPlayed() const;
    // The session that imports the export: it makes again only the waveforms made from files, by handle,
    // with their sparse markers, and chooses the waveform chosen, or the one from memory it played.
    SessionModel imported() const;
    // The marker position is none, or a sample of the played waveform, which carries no sparse marker.
    bool markerPositionSound() const;
    // The function's output runs continuously only: the trigger mode and the output mode are tied.
    bool triggerModeSound() const;
    // No square plays on a channel whose duty cycle leaves no room for its edges.
    bool squareDutyCycleSound() const;
    // Whether the pending value of every ranged attribute is one the output mode takes.
    bool rangedValuesSound() const;
    // What the row reads on the channel: its value, as the oscillator rounds it where it makes one.
    double reading(const RangedAttribute& row, ViInt32 channel) const;
    // The oscillator makes a frequency word: its function has a shape, or a frequency list plays.
    bool oscillatorMakesAFrequency() const;
    // Whether a commit takes the value of the row on the channel, the other values as they stand.
    // The share of the output the channel's load takes, against a matched load's.
    double loadScale(ViInt32 channel) const;
    // The row with its limits at the channel's load.
    RangedAttribute atTheLoad(const RangedAttribute& row, ViInt32 channel) const;
    bool takes(const RangedAttribute& row, double value, ViInt32 channel) const;
    // The greatest frequency of the function's waveform on the channel, by the header's table: a square's,
    // a triangle's and a ramp's that of the gain path its amplitude takes; a frequency list plays a sine.
    double greatestFrequency(ViInt32 channel) const;
    // A frequency the oscillator takes past the greatest the waveform pending takes: its refusal names the
    // frequency alone, so the Set refuses it.
    bool frequencyPastItsWaveformsLimit(const RangedAttribute& row, double value, ViInt32 channel) const;
    // The analog filter the driver chooses for what plays: off while the oscillator plays a sine.
    bool analogFilterApplied() const;
    // Whether the sample rate lies within the range the channel's digital filter chooses.
    bool sampleRateTakes(double rate, ViInt32 channel) const;
    // Sparse-marker indexes the board plays on a waveform of that length: inside it, rising at least 4
    // apart.
    static bool playable(const std::vector<ViInt64>& indexes, ViInt64 length);
    // The handle the next waveform takes: handles are handed out in order, from 0 once the memory is
    // cleared, and a waveform made by name takes one too.
    ViInt32 takeHandle() { return nextHandle++; }
    // The sparse marker of the waveform a marker event names, whose destination the event's
    // IVIFGEN_ATTR_SPARSEMARKER_DESTINATION writes; empty when it names none or an unmarked one.
    std::string markerNamedBy(const std::string& markerEvent) const;
    // The marker position is taken once the waveform is made, which may be the one played then.
    bool markerPositionTakenWith(const Waveform& made) const;
    // The names of the sparse markers, in the order the session lists them.
    std::vector<std::string> sparseMarkerNames() const;
    // The sparse marker the waveform carries, empty when none.
    std::string markerOf(ViInt32 handle) const;
    // What a write on every channel may still fill of the waveform while the board does not generate: what
    // is left after the furthest write position.
    static ViInt64 spaceLeft(const Waveform& made) { return made.perChannel - made.written; }
    // What is left of it on channel 0, the channel that streams.
    static ViInt64 spaceLeftOnChannel0(const Waveform& made) { return spaceLeft(made) + made.channel0Behind; }
    // A write into the named waveform moves its write position on.
    void writeInto(const std::string& name, ViInt64 perChannel);
    // Every channel plays a list in frequency-list mode.
    bool everyChannelHasList() const;
    // The streaming waveform the board generated goes back to its start.
    void abortGeneration();
    // The waveform an initiate streams: the streaming waveform, by name or handle, while the output mode
    // plays memory; kNoHandle when none is.
    ViInt32 streamingTarget() const;
    // A call on every channel ("") gives each the value.
    void setOnEveryChannel(ViAttr id, double value);

    void deleteWaveform(ViInt32 handle);
    void deleteNamedWaveform(const std::string& name);
    void clearMemory();  // waveforms, sequences and scripts
    // Back to what a session opened afresh holds: the memory stays.
    void resetSettings();
    // What the session holds may have changed in ways the model does not follow.
    void forgetSettings();

    // Whether a Set of the absolute delay takes the value: one within the board's fine adjustment.
    static bool delayTaken(double delay);
    // Whether an adjustment of the sample clock's relative delay is taken: one within a sample period.
    static bool adjustmentTaken(double adjustment);
    // The absolute delay an adjustment taken leaves: moved by it, a negative one taken a period later,
    // and folded into half a period either way.
    static double adjustedDelay(double delay, double adjustment);

    const ViInt32 channels;
    std::vector<Waveform> waveforms{};  // every one ever made, in order
    std::vector<Sequence> sequences{};
    std::vector<FrequencyList> frequencyLists{};
    std::map<std::string, std::vector<std::string>> scripts{};  // by name, the waveform names it plays
    std::map<std::string, SparseMarker> sparseMarkers{};        // by name as given
    std::map<std::string, std::string> markerTerminals{};       // as the user routed them
    // The waveform each marker event names: configuring a sparse marker names its waveform on every event.
    std::map<std::string, ViInt32> eventWaveforms{};
    // The sparse-marker destinations written through each marker event while it named no marker, which a
    // commit checks as terminals; one written over a marker goes to the marker.
    std::map<std::string, std::string> eventDestinations{};
    // The pending values of the ranged attributes, one set for each channel.
    std::vector<std::map<ViAttr, double>> values{};
    const std::map<ViAttr, double> defaults;
    std::string startTriggerTerminal{};  // of the digital edge start trigger, as last configured
    ViInt32 shape = QXFGEN_VAL_WFM_DC;   // the function's waveform
    // Each channel's digital filter, on in a fresh session.
    std::vector<bool> digitalFilter{};
    ViInt32 triggerMode = QXFGEN_VAL_CONTINUOUS;
    // The channels whose duty cycle was given the 0 it reads while no square plays: a square at any
    // frequency leaves it no room for its edges.
    std::set<ViInt32> dutyCycleZero{};
    double absoluteDelay = 0.0;  // channel 0's, which an adjustment moves too
    ViInt32 nextHandle = 0;
    ViInt32 streamingWaveform = kNoHandle;
    std::string streamingName{};                  // as set; empty when none is
    ViInt32 streamedWhileGenerating = kNoHandle;  // the waveform the last initiate streamed
    Mode mode = Mode::kArb;
    ViInt32 arbWaveform = kNoHandle;
    ViInt32 markerPosition = -1;  // channel 0's
    ViInt32 arbSequence = kNoHandle;
    std::vector<ViInt32> frequencyList{};  // each channel's, as set
    std::string script{};
    bool selectionKnown = true;
    bool generating = false;

private:
    bool selectionSound() const;
    // The selected sequence's steps name waveforms that are still made.
    bool sequencePlayable() const;
    // The script selected is written, and every waveform it plays exists.
    bool scriptPlayable() const;
    // Every sparse marker lies inside its waveform; its destination counts only where it holds a marker
    // event (heldTerminalsKnown()), as a marker no event follows routes nothing.
    bool sparseMarkersSound() const;
    bool terminalsSound() const;
    // The terminal of each channel's marker event, where a sparse marker holds it, is one the board has.
    bool heldTerminalsKnown() const;
    // How a commit refuses a marker position that is none or a sample, VI_SUCCESS when it takes it.
    ViStatus markerPositionRefusal() const;
    // The marker position is a sample of the played waveform, or while none is chosen, of the longest made
    // by handle, if any; a waveform chosen and gone holds any.
    bool markerPositionFits() const;
    // The streaming waveform set, by name or handle, exists and is long enough to stream: a Set refuses one
    // too short, so only a waveform made again under the name or handle set can be.
    bool streamingSound() const;
    // A sparse marker goes with its waveform.
    void dropDeadMarkers();
};

}  // namespace sessionProperty
