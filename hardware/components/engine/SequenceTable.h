#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frameworks/midt/dependency/DependencyOwner.h"
#include "hardware/components/engine/SequenceTableInterface.h"
#include "hardware/components/engine/WaveformTableInterface.h"

namespace qxVelmarQXFgenPlugin {

// Marks its node ("Seq table dependency node.", which depends on the waveform table's node) after
// each change. Deleting a waveform leaves the sequences that use it as they are; their steps' references
// expire. Used only from the thread of the driver call that holds the session lock.
class SequenceTable final : public SequenceTableInterface {
public:
    SequenceTable(std::shared_ptr<midt::DependencyEnabledInterface> node,
                  WaveformTableInterface& waveformTable);

    Position findSequence(std::int32_t handle) override;
    bool containsSequence(std::int32_t handle) override { return sequences_.contains(handle); }
    std::uint64_t getSequenceCount() override { return sequences_.size(); }
    bool getSingleSequenceHandle(std::int32_t& handle) override;
    bool findSequencesUsingWaveform(std::uint32_t waveformHandle,
                                    std::vector<std::int32_t>& sequences) override;
    bool checkSequenceWaveforms(std::int32_t sequenceHandle, std::vector<std::uint32_t>& missing) override;
    const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() override { return node_; }

    // Empty sample counts stand for 0 and empty marker locations for -1 in every step; the other lists
    // hold at least count values, and every referenced waveform exists.
    Position addSequence(std::uint32_t count, const std::vector<std::weak_ptr<WaveformEntry>>& waveforms,
                         const std::vector<std::uint32_t>& loopCounts,
                         const std::vector<std::uint32_t>& sampleCounts,
                         const std::vector<std::int32_t>& markerLocations);
    void removeSequence(Position position);
    void removeAllSequences();
    // The sequences exchanged with `other`; the next handle stays.
    void swapSequences(Sequences& other) noexcept;
    const Sequences& sequences() const { return sequences_; }

private:
    void markChanged();

    std::uint32_t nextHandle_ = 0;
    Sequences sequences_;
    std::shared_ptr<midt::DependencyEnabledInterface> node_;
    midt::DependencyOwner dependencies_;
};

}  // namespace qxVelmarQXFgenPlugin
