// The generation library's waveform-table interface (qxwgen::WaveformTableInterface); the driver's extension
// is hardware/components/engine/WaveformTableInterface.h.
#pragma once

#include <cstdint>
#include <string>

#include "qxwgen/waveform/WaveformFinderInterface.h"

namespace qxwgen {

// The register of one channel's waveforms: names unique ignoring case, handles unique and handed out
// in order.
class WaveformTableInterface : public WaveformFinderInterface {
public:
    // An empty name takes a generated unique one; a name already present raises 0xBFFA90C7 and changes
    // nothing.
    virtual WaveformMetaData& addWaveform(const std::string& name, std::uint32_t length) = 0;
    // An absent name is no error.
    virtual void removeWaveform(const std::string& name) = 0;
    // Also starts handing out handles from 0 again.
    virtual void removeAllWaveforms() = 0;
};

}  // namespace qxwgen
