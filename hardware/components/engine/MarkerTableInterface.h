#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/caseFolding/CaseFolding.h"
#include "frameworks/midt/dependency/DependencyEnabledInterface.h"

namespace qxVelmarQXFgenPlugin {

// The sparse markers of a board's arbitrary-waveform generation by name (names compared ignoring
// case): the sample positions of one waveform at which the board emits a marker event, and the
// terminal the marker is routed to. Positions arrive as 64-bit values and are kept as 32-bit ones;
// one above 0xFFFFFFFF is refused (0xBFFA913F), and so is a count above 0x7FFFFFFF (0xBFFA0010), the
// most positions a marker's count can report, before any position is read. An unknown name raises
// 0xBFFA0019. Every position is checked before the table changes: a refused call changes nothing.
class MarkerTableInterface {
public:
    struct MarkerEntry {
        std::uint32_t waveformHandle = 0;
        std::vector<std::uint32_t> indexes;
        std::string destination;  // empty: the marker is disabled
    };
    using Entries = std::map<std::string, std::shared_ptr<MarkerEntry>, qxsstutf8::less>;
    using Element = Entries::iterator;

    virtual ~MarkerTableInterface() = default;

    // A name already present raises 0xBFFA0017.
    virtual void createMarker(const std::string& name, std::uint32_t waveformHandle, std::uint64_t count,
                              const std::uint64_t* indexes, const std::string& destination) = 0;
    virtual void removeMarker(const std::string& name) = 0;
    virtual void clearMarkers() = 0;
    virtual void setMarkerIndexes(const std::string& name, std::uint64_t count,
                                  const std::uint64_t* indexes) = 0;
    virtual void setMarkerDestination(const std::string& name, const std::string& destination) = 0;
    // Disables every marker, keeping names and positions.
    virtual void clearMarkerDestinations() = 0;
    virtual bool containsMarker(const std::string& name) = 0;
    virtual std::uint64_t getMarkerCount() = 0;
    // The name as it was stored, in case-insensitive name order; an index past the end raises 0xBFFA0010.
    virtual std::string getMarkerName(std::uint64_t index) = 0;
    // Copies at most count positions (never more than are stored); answers the number stored.
    virtual std::uint64_t getMarkerIndexes(const std::string& name, std::uint64_t count,
                                           std::uint64_t* indexes) = 0;
    virtual Element findMarker(const std::string& name) = 0;
    // Every marker, in name order.
    virtual const Entries& getMarkerEntries() const = 0;
    virtual const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
