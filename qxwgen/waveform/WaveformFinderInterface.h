#pragma once

#include <memory>
#include <string>

#include "qxwgen/waveform/WaveformMetaData.h"

namespace qxwgen {

// Looking waveforms up by name, ignoring case. An unknown name raises 0xBFFA829D naming it.
class WaveformFinderInterface {
public:
    virtual ~WaveformFinderInterface() = default;
    virtual WaveformMetaData& findWaveform(const std::string& name) = 0;
    virtual const WaveformMetaData& findWaveform(const std::string& name) const = 0;
    // For holders that must not keep a deleted waveform alive (compiled scripts).
    virtual std::weak_ptr<WaveformMetaData> findWaveformReference(const std::string& name) = 0;
    virtual bool containsWaveform(const std::string& name) const = 0;
};

}  // namespace qxwgen
