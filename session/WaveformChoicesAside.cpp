/*
 * Construction runs in two stages: the public constructor picks the waveform-choosing attributes
 * from the registry, and the private one it delegates to builds the snapshot from that list, then
 * writes each attribute's default and keeps what it held. The snapshot is a member initialiser, so
 * it is built while the attributes still hold their choices. The destructor restores through it.
 */
#include "session/WaveformChoicesAside.h"

#include "builders/utilities/WaveformHandles.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/atat/attributes/Attribute.h"

namespace qxVelmarQXFgenPlugin {
namespace waveformChoicesAside {

std::vector<iattr::AttributeBaseInterface*> choosingAttributes(const atat::AttributeRegistry& registry,
                                                               bool boardStreams) {
    std::vector<iattr::AttributeBaseInterface*> choosing;
    for (iattr::AttributeBaseInterface* attribute : registry.attributes()) {
        const std::uint32_t id = attribute->getId();
        // On a board that does not stream, the two streaming attributes are left out altogether:
        // neither defaulted nor reported.
        if (id == attributeId::kIviSparsemarkerWfmhandle ||
            (boardStreams &&
             (id == attributeId::kStreamingWaveformHandle || id == attributeId::kStreamingWaveformName)))
            choosing.push_back(attribute);
    }
    return choosing;
}

// The desired value the attribute held, after it took its default.
template <class T>
T setToDefault(atat::Attribute<T>& attribute) {
    // Read before the write below, which replaces it.
    const T desired = attribute.getDesired();
    attribute.setWithSetterHooks(attribute.getDefault(), atat::Authorship::kDefault, false);
    return desired;
}

}  // namespace waveformChoicesAside

WaveformChoicesAside::WaveformChoicesAside(const atat::AttributeRegistry& registry, bool boardStreams)
    : WaveformChoicesAside(waveformChoicesAside::choosingAttributes(registry, boardStreams)) {}

WaveformChoicesAside::WaveformChoicesAside(const std::vector<iattr::AttributeBaseInterface*>& choosing)
    : before_(choosing) {
    for (iattr::AttributeBaseInterface* attribute : choosing) {
        if (auto* name = dynamic_cast<atat::Attribute<std::string>*>(attribute)) {
            std::string chosen = waveformChoicesAside::setToDefault(*name);
            // An attribute without a name is still defaulted, but adds no choice to the list.
            if (!chosen.empty())
                streamingNames_.push_back(std::move(chosen));
        } else if (auto* handle = dynamic_cast<atat::Attribute<std::int32_t>*>(attribute)) {
            const std::int32_t chosen = waveformChoicesAside::setToDefault(*handle);
            // Likewise, the no-waveform handle is not reported.
            if (chosen != kNoWaveformHandle)
                handles_.push_back(HandleChoice{attribute->getId(), chosen});
        }
    }
}

}  // namespace qxVelmarQXFgenPlugin
