#include "tests/api/property/SessionModel.h"

#include <algorithm>

namespace sessionProperty {

const Waveform* SessionModel::waveform(ViInt32 handle) const {
    for (const Waveform& made : waveforms)
        if (made.alive && handle != kNoHandle && made.handle == handle)
            return &made;
    return nullptr;
}

const Waveform* SessionModel::namedWaveform(const std::string& name) const {
    for (const Waveform& made : waveforms)
        if (made.alive && !name.empty() && made.name == name)
            return &made;
    return nullptr;
}

bool SessionModel::handleFree(ViInt32 handle) const {
    const bool namedAlive = std::any_of(waveforms.begin(), waveforms.end(), [](const Waveform& made) {
        return made.alive && !made.name.empty();
    });
    const bool everMade = std::any_of(waveforms.begin(), waveforms.end(),
                                      [&](const Waveform& made) { return made.handle == handle; });
    return !waveform(handle) && !(namedAlive && everMade);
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

bool SessionModel::selectionSound() const {
    if (!selectionKnown)
        return false;
    switch (mode) {
        case Mode::kFunc:
            return true;
        case Mode::kArb:
            return arbWaveform == kNoHandle || waveform(arbWaveform);
        case Mode::kSeq: {
            const Sequence* selected = sequence(arbSequence);
            return arbSequence == kNoHandle ||
                   (selected && std::all_of(selected->waveforms.begin(), selected->waveforms.end(),
                                            [&](ViInt32 handle) { return waveform(handle) != nullptr; }));
        }
        case Mode::kFreqList:
            return frequencyList == kNoHandle || frequencyListAlive(frequencyList);
        case Mode::kScript: {
            const auto found = scripts.find(script);
            return found != scripts.end() &&
                   std::all_of(found->second.begin(), found->second.end(),
                               [&](const std::string& name) { return namedWaveform(name) != nullptr; });
        }
    }
    return false;
}

bool SessionModel::sparseMarkersSound() const {
    return std::all_of(sparseMarkers.begin(), sparseMarkers.end(), [&](const auto& entry) {
        const Waveform* marked = waveform(entry.second.waveform);
        return marked && std::all_of(entry.second.indexes.begin(), entry.second.indexes.end(),
                                     [&](ViInt64 index) { return index >= 0 && index < marked->perChannel; });
    });
}

std::string SessionModel::markerOfPlayedWaveform() const {
    ViInt32 played = arbWaveform;
    if (played == kNoHandle) {
        const auto byHandle = [](const Waveform& made) { return made.alive && made.name.empty(); };
        if (std::count_if(waveforms.begin(), waveforms.end(), byHandle) == 1)
            played = std::find_if(waveforms.begin(), waveforms.end(), byHandle)->handle;
    }
    for (const auto& [name, marker] : sparseMarkers)
        if (played != kNoHandle && marker.waveform == played && waveform(played))
            return name;
    return "";
}

bool SessionModel::pendingValuesSound() const {
    return pendingSound && (markerPosition == -1 || markerOfPlayedWaveform().empty());
}

bool SessionModel::commitSound() const {
    return pendingValuesSound() && selectionSound() && sparseMarkersSound() &&
           (streamingWaveform == kNoHandle || waveform(streamingWaveform));
}

bool SessionModel::initiateSound() const {
    if (!commitSound() || generating)
        return false;
    switch (mode) {
        case Mode::kArb:
            return waveform(arbWaveform) != nullptr;
        case Mode::kSeq:
            return sequence(arbSequence) != nullptr;
        case Mode::kFreqList:
            return frequencyListAlive(frequencyList);
        case Mode::kFunc:
        case Mode::kScript:
            return true;
    }
    return false;
}

ViInt64 SessionModel::streamingSpace(const Waveform& streamed) {
    return streamed.hash != 0 && !streamed.rewound ? 0 : streamed.perChannel;
}

void SessionModel::abortGeneration() {
    for (Waveform& made : waveforms)
        if (generating && made.alive && made.handle == streamedWhileGenerating)
            made.rewound = true;
    generating = false;
    streamedWhileGenerating = kNoHandle;
}

void SessionModel::deleteWaveform(ViInt32 handle) {
    for (Waveform& made : waveforms)
        if (made.handle == handle)
            made.alive = false;
    dropDeadMarkers();
}

void SessionModel::dropDeadMarkers() {
    for (auto marker = sparseMarkers.begin(); marker != sparseMarkers.end();)
        marker = waveform(marker->second.waveform) ? std::next(marker) : sparseMarkers.erase(marker);
}

void SessionModel::deleteNamedWaveform(const std::string& name) {
    for (Waveform& made : waveforms)
        if (made.name == name)
            made.alive = false;
    dropDeadMarkers();
}

void SessionModel::clearMemory() {
    for (Waveform& made : waveforms)
        made.alive = false;
    for (Sequence& made : sequences)
        made.alive = false;
    dropDeadMarkers();
}

void SessionModel::resetSettings() {
    sparseMarkers.clear();
    markerTerminals.clear();
    streamingWaveform = streamedWhileGenerating = kNoHandle;
    streamingName.clear();
    mode = Mode::kArb;
    arbWaveform = arbSequence = frequencyList = kNoHandle;
    markerPosition = -1;
    script.clear();
    selectionKnown = true;
    pendingSound = true;
    generating = false;
}

void SessionModel::forgetSettings() {
    markerTerminals.clear();
    selectionKnown = false;
    pendingSound = false;
}

}  // namespace sessionProperty
