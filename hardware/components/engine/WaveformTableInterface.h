// The driver's waveform-table interface (qxVelmarQXFgenPlugin::WaveformTableInterface), extending the
// generation library's qxwgen/waveform/WaveformTableInterface.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/caseFolding/CaseFolding.h"
#include "frameworks/midt/dependency/DependencyEnabledInterface.h"
#include "hardware/components/engine/WaveformEntry.h"
#include "qxwgen/waveform/WaveformTableInterface.h"

namespace qxVelmarQXFgenPlugin {

// One channel's waveform table as the driver session, the arbitrary-mode builders and the configuration
// export see it: unique names, handles and enumeration besides the generation library's operations.
// Every change marks the table's dependency node, so that the attribute tree re-checks what depends on
// the set of waveforms. Positions stay valid until their entry is removed.
class WaveformTableInterface : public qxwgen::WaveformTableInterface {
public:
    using EntryMap = std::map<std::string, std::shared_ptr<WaveformEntry>, qxsstutf8::less>;
    using EntryPosition = EntryMap::iterator;

    // A name no entry has; does not change the table.
    virtual std::string generateUniqueName() const = 0;
    // True, with its handle, when exactly one waveform was not named by the user.
    virtual bool getSingleUnnamedWaveformHandle(std::uint32_t& handle) const = 0;
    virtual EntryPosition addWaveformEntry(const std::string& name, std::uint32_t length) = 0;
    virtual void removeWaveformEntry(EntryPosition position) = 0;
    // Unknown names and handles raise 0xBFFA829D.
    virtual EntryPosition findWaveformEntry(const std::string& name) = 0;
    virtual EntryPosition findWaveformEntryByHandle(std::uint32_t handle) = 0;
    virtual bool containsHandle(std::uint32_t handle) const = 0;
    // Whether the table hands out or takes back `handle`: the handles below the number of waveforms the
    // emptied memory allows.
    virtual bool acceptsHandle(std::uint32_t handle) const = 0;
    // Whether the handle's waveform was deleted and no waveform has taken the handle since.
    virtual bool wasRemoved(std::uint32_t handle) const = 0;
    virtual std::uint64_t getWaveformCount() const = 0;
    // (name, entry) pairs in case-insensitive name order.
    virtual EntryPosition beginEntries() = 0;
    virtual EntryPosition endEntries() = 0;
    virtual const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() const = 0;
};

}  // namespace qxVelmarQXFgenPlugin
