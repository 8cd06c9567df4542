#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabledInterface.h"

namespace qxVelmarQXFgenPlugin {

// One frequency list: step frequencies (Hz) and durations (s) in step order, and the standard waveform
// shape of the whole list. Not changed after it is made.
class FrequencyListEntry {
public:
    FrequencyListEntry(std::vector<double> frequencies, std::vector<double> durations, std::int32_t waveform)
        : frequencies_(std::move(frequencies)), durations_(std::move(durations)), waveform_(waveform) {}

    const std::vector<double>& getFrequencies() const { return frequencies_; }
    const std::vector<double>& getDurations() const { return durations_; }
    std::int32_t getWaveform() const { return waveform_; }

private:
    std::vector<double> frequencies_;
    std::vector<double> durations_;
    std::int32_t waveform_;
};

// The frequency lists of one channel under handles from 200000 on; handles are reused only after
// clear. Every change marks the table's dependency node ("Frequency list table dependency node."),
// on which the builders that read the table depend. Limits on lists are the builders' to check.
// Used only from the thread of the driver call that holds the session lock.
class FrequencyListTable {
public:
    using Entries = std::map<std::int32_t, std::shared_ptr<FrequencyListEntry>>;
    using Element = Entries::iterator;

    static constexpr std::int32_t kFirstHandle = 200000;
    // The handle that selects the only list there is.
    static constexpr std::int32_t kOnlyList = -1;

    explicit FrequencyListTable(std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode);
    virtual ~FrequencyListTable() = default;

    Element create(const std::vector<double>& frequencies, const std::vector<double>& durations,
                   std::int32_t waveform);
    // An unknown handle raises 0xBFFA4009 naming it.
    Element find(std::int32_t handle);
    void remove(Element element);
    void clear();
    // True, with its handle, when the table holds exactly one list.
    bool getSingleHandle(std::int32_t& handle) const;
    // The list a channel's handle selects: the one it names, or with kOnlyList the only one; null when it
    // selects none (a deleted list, a handle never handed out, kOnlyList beside several lists), so that
    // a deletion leaves the channel as one without a list, as a deleted waveform leaves its channel.
    std::shared_ptr<FrequencyListEntry> selected(std::int32_t handle) const;
    bool isEmpty() const { return entries_.empty(); }
    const Entries& entries() const { return entries_; }
    const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() const {
        return dependencyNode_;
    }

private:
    void markChanged();

    Entries entries_;
    std::int32_t nextHandle_ = kFirstHandle;
    std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode_;
};

}  // namespace qxVelmarQXFgenPlugin
