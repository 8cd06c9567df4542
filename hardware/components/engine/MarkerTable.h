#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/qxhtl/UndoRecord.h"
#include "hardware/components/engine/MarkerTableInterface.h"

namespace qxVelmarQXFgenPlugin {

// Creating a marker and changing its positions or destination mark the dependency node (the waveform
// table's), on which the marker builder depends; removing markers does not. A change replaces the marker's
// entry rather than writing into it. Every change but swapEntries is recorded in `undo` while a record of
// it is open. Positions that `checkPlayable` refuses for the marker's waveform handle are refused before
// the table changes. Used only from the thread of the driver call that holds the session lock.
class MarkerTable final : public MarkerTableInterface {
public:
    using PlayableCheck =
        std::function<void(std::uint32_t waveformHandle, const std::vector<std::uint32_t>& positions)>;

    explicit MarkerTable(
        std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode,
        std::shared_ptr<UndoRecord> undo = std::make_shared<UndoRecord>(),
        PlayableCheck checkPlayable = [](std::uint32_t, const std::vector<std::uint32_t>&) {});

    void createMarker(const std::string& name, std::uint32_t waveformHandle, std::uint64_t count,
                      const std::uint64_t* indexes, const std::string& destination) override;
    void removeMarker(const std::string& name) override;
    void clearMarkers() override { replaceEntries({}); }
    void setMarkerIndexes(const std::string& name, std::uint64_t count,
                          const std::uint64_t* indexes) override;
    void setMarkerDestination(const std::string& name, const std::string& destination) override;
    void clearMarkerDestinations() override;
    bool containsMarker(const std::string& name) override { return entries_.contains(name); }
    std::uint64_t getMarkerCount() override { return entries_.size(); }
    std::string getMarkerName(std::uint64_t index) override;
    std::uint64_t getMarkerIndexes(const std::string& name, std::uint64_t count,
                                   std::uint64_t* indexes) override;
    Element findMarker(const std::string& name) override;
    const Entries& getMarkerEntries() const override { return entries_; }
    const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() override {
        return dependencyNode_;
    }
    void swapEntries(Entries& other) noexcept;
    // The markers as they stand: a change made later to the table leaves the copy as it was.
    Entries entries() const { return entries_; }

private:
    void markChanged();
    void replaceMarker(Element marker, std::shared_ptr<MarkerEntry> replacement);
    void replaceEntries(Entries&& replacement);
    std::vector<std::uint32_t> playablePositions(std::uint32_t waveformHandle, std::uint64_t count,
                                                 const std::uint64_t* indexes) const;

    Entries entries_;
    std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode_;
    std::shared_ptr<UndoRecord> undo_;
    PlayableCheck checkPlayable_;
};

}  // namespace qxVelmarQXFgenPlugin
