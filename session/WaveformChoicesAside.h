#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "session/SessionAttributeSnapshot.h"

namespace qxVelmarQXFgenPlugin {

// The attributes that choose a waveform of the session (each sparse marker's waveform, by handle, and on
// a board that streams each channel's streaming waveform, by name or by handle), set aside for the life of
// the object: every one holds its default, written without the setters' hooks, and is put back as the
// snapshot puts it back when the object ends. The registry's attributes must outlive it and the registry
// must not change in between.
//
// Thread: the caller of an exported function, under the session lock.
class WaveformChoicesAside {
public:
    struct HandleChoice {
        std::uint32_t attributeId;
        std::int32_t handle;
    };

    WaveformChoicesAside(const atat::AttributeRegistry& registry, bool boardStreams);
    ~WaveformChoicesAside() { before_.restore(); }
    WaveformChoicesAside(const WaveformChoicesAside&) = delete;
    WaveformChoicesAside& operator=(const WaveformChoicesAside&) = delete;

    // The waveforms chosen, one per attribute that chose one, in registry order.
    const std::vector<std::string>& streamingNames() const { return streamingNames_; }
    const std::vector<HandleChoice>& handles() const { return handles_; }

private:
    explicit WaveformChoicesAside(const std::vector<iattr::AttributeBaseInterface*>& choosing);

    SessionAttributeSnapshot before_;
    std::vector<std::string> streamingNames_;
    std::vector<HandleChoice> handles_;
};

}  // namespace qxVelmarQXFgenPlugin
