#pragma once

// What a user can observe of one session, as the calls the property test made should have left it: the
// waveforms, sequences, scripts, frequency lists and sparse markers made and not deleted, the marker
// terminals routed, what each output mode selects and whether the board generates. The test reads the
// session back against it, and asks it whether a commit or an initiate must be taken.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"

namespace sessionProperty {

inline constexpr ViInt32 kNoHandle = -1;

struct Waveform {
    ViInt32 handle = kNoHandle;
    std::string name{};  // empty for a waveform made by handle
    ViInt64 perChannel = 0;
    std::uint64_t hash = 0;  // of the samples written, 0 for an allocated one
    bool alive = true;
    bool rewound = false;  // streamed, and its write position set back to its start by an abort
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

enum class Mode { kFunc, kArb, kSeq, kFreqList, kScript };

class SessionModel {
public:
    explicit SessionModel(ViInt32 channels) : channels(channels) {}

    const Waveform* waveform(ViInt32 handle) const;  // an alive one
    const Waveform* namedWaveform(const std::string& name) const;
    // No waveform holds the handle: named waveforms take handles too, those of deleted ones among them.
    bool handleFree(ViInt32 handle) const;
    const Sequence* sequence(ViInt32 handle) const;
    bool frequencyListAlive(ViInt32 handle) const;

    // A commit must be taken: every value set since the last commit is one it takes, and what the output
    // mode selects, the sparse markers and the streaming waveform name what exists.
    bool commitSound() const;
    // An initiate must be taken: the commit must, and the output mode has something to play.
    bool initiateSound() const;
    // The sparse marker of the waveform channel 0 plays (the one selected, or the only one made by handle),
    // which keeps a marker position out; empty when there is none.
    std::string markerOfPlayedWaveform() const;
    // Every pending value is sound, and the marker position is not set over that marker: a call that
    // verifies the session (a read, a write of waveform memory) is not refused for them.
    bool pendingValuesSound() const;
    // What a streaming write may still fill of the waveform while the board does not generate: what is left
    // after its write position.
    static ViInt64 streamingSpace(const Waveform& streamed);
    // The streaming waveform the board generated goes back to its start.
    void abortGeneration();

    void deleteWaveform(ViInt32 handle);
    void deleteNamedWaveform(const std::string& name);
    void clearMemory();  // waveforms and sequences
    // Back to what a session opened afresh holds: the memory stays.
    void resetSettings();
    // What the session holds may have changed in ways the model does not follow.
    void forgetSettings();

    const ViInt32 channels;
    std::vector<Waveform> waveforms{};  // every one ever made, in order
    std::vector<Sequence> sequences{};
    std::vector<FrequencyList> frequencyLists{};
    std::map<std::string, std::vector<std::string>> scripts{};  // by name, the waveform names it plays
    std::map<std::string, SparseMarker> sparseMarkers{};        // by name in lower case
    std::map<std::string, std::string> markerTerminals{};       // those the model knows
    ViInt32 streamingWaveform = kNoHandle;
    std::string streamingName{};                  // as set; empty when none is
    ViInt32 streamedWhileGenerating = kNoHandle;  // the streaming waveform of the last initiate
    Mode mode = Mode::kArb;
    ViInt32 arbWaveform = kNoHandle;
    ViInt32 markerPosition = -1;  // channel 0's
    ViInt32 arbSequence = kNoHandle;
    ViInt32 frequencyList = kNoHandle;
    std::string script{};
    bool selectionKnown = true;
    bool pendingSound = true;
    bool generating = false;

private:
    bool selectionSound() const;
    bool sparseMarkersSound() const;
    // A sparse marker goes with its waveform.
    void dropDeadMarkers();
};

}  // namespace sessionProperty
