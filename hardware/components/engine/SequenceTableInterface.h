#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabledInterface.h"
#include "hardware/components/engine/WaveformEntry.h"

namespace qxVelmarQXFgenPlugin {

// One step of an arbitrary sequence. The waveform reference does not keep the waveform alive; the
// handle is read when the step is built.
class SequenceStep {
public:
    SequenceStep(std::weak_ptr<WaveformEntry> waveform, std::uint32_t waveformHandle,
                 std::uint32_t sampleCount, std::uint32_t loopCount, std::int32_t markerLocation)
        : waveform_(std::move(waveform)),
          waveformHandle_(waveformHandle),
          sampleCount_(sampleCount),
          loopCount_(loopCount),
          markerLocation_(markerLocation) {}

    const std::weak_ptr<WaveformEntry>& getWaveform() const { return waveform_; }
    std::uint32_t getWaveformHandle() const { return waveformHandle_; }
    std::uint32_t getSampleCount() const { return sampleCount_; }  // 0 when none was given
    std::uint32_t getLoopCount() const { return loopCount_; }
    std::int32_t getMarkerLocation() const { return markerLocation_; }  // -1 when none was given

private:
    std::weak_ptr<WaveformEntry> waveform_;
    std::uint32_t waveformHandle_;
    std::uint32_t sampleCount_;
    std::uint32_t loopCount_;
    std::int32_t markerLocation_;
};

struct SequenceRecord {
    std::uint32_t handle = 0;
    std::vector<SequenceStep> steps;

    std::uint32_t getHandle() const { return handle; }
};

// One channel's arbitrary sequences by handle, ascending. Handles are never reused.
class SequenceTableInterface {
public:
    using Sequences = std::map<std::int32_t, SequenceRecord>;
    using Position = Sequences::iterator;

    virtual ~SequenceTableInterface() = default;
    // An unknown handle raises 0xBFFA200C.
    virtual Position findSequence(std::int32_t handle) = 0;
    virtual bool containsSequence(std::int32_t handle) = 0;
    virtual std::uint64_t getSequenceCount() = 0;
    virtual bool getSingleSequenceHandle(std::int32_t& handle) = 0;
    // Sequences with a step of that waveform, each once, ascending; true when there is one.
    virtual bool findSequencesUsingWaveform(std::uint32_t waveformHandle,
                                            std::vector<std::int32_t>& sequences) = 0;
    // The handles of the steps' waveforms that no longer exist, in step order; true when none is
    // missing. An unknown sequence raises 0xBFFA9178.
    virtual bool checkSequenceWaveforms(std::int32_t sequenceHandle, std::vector<std::uint32_t>& missing) = 0;
    virtual const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() = 0;
};

// The steps' values in step order, for the builders once checkSequenceWaveforms found every waveform.
std::vector<std::string> getWaveformNames(const SequenceRecord& sequence);
std::vector<std::uint32_t> collectSequenceLoopCounts(const SequenceRecord& sequence);
std::vector<std::uint32_t> collectSequenceSampleCounts(const SequenceRecord& sequence);
std::vector<std::int32_t> collectSequenceMarkerLocations(const SequenceRecord& sequence);

}  // namespace qxVelmarQXFgenPlugin
