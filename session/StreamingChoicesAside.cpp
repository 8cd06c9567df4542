/*
 * Records the state of the streaming waveform attributes and resets them to their defaults on
 * construction, then writes the recorded state back on destruction. One pass over the registry
 * picks the attributes by id, and names and handles go to separate lists because their value types
 * differ.
 */
#include "session/StreamingChoicesAside.h"

#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace streamingChoicesAside {

template <class Held>
void putBack(const std::vector<Held>& held) {
    for (const Held& one : held) {
        one.attribute->setWithSetterHooks(one.desired, one.authorship, false);
        // The coerced value was recorded apart from the desired one and can differ from it, so it
        // is put back in a step of its own.
        one.attribute->setCoerced(one.coerced);
        one.attribute->setDirty(true);
    }
}

}  // namespace streamingChoicesAside

template <class T>
void StreamingChoicesAside::setAside(atat::Attribute<T>& attribute, std::vector<Held<T>>& held,
                                     std::vector<T>& chosen) {
    const T desired = attribute.getDesired();
    // Recorded before the default is written below, which replaces the value and its authorship.
    held.push_back(Held<T>{&attribute, desired, attribute.getCoerced(), attribute.getAuthorship()});
    // An attribute at its default counts as no choice, yet it is still held and restored, so the
    // held list can be longer than the chosen one.
    if (desired != attribute.getDefault())
        chosen.push_back(desired);
    attribute.setWithSetterHooks(attribute.getDefault(), atat::Authorship::kDefault, false);
}

StreamingChoicesAside::StreamingChoicesAside(const atat::AttributeRegistry& registry) {
    for (iattr::AttributeBaseInterface* attribute : registry.attributes()) {
        if (attribute->getId() == attributeId::kStreamingWaveformName) {
            if (auto* name = dynamic_cast<atat::Attribute<std::string>*>(attribute))
                setAside(*name, heldNames_, names_);
        } else if (attribute->getId() == attributeId::kStreamingWaveformHandle) {
            if (auto* handle = dynamic_cast<atat::Attribute<std::int32_t>*>(attribute))
                setAside(*handle, heldHandles_, handles_);
        }
    }
}

StreamingChoicesAside::~StreamingChoicesAside() {
    streamingChoicesAside::putBack(heldNames_);
    streamingChoicesAside::putBack(heldHandles_);
}

}  // namespace qxVelmarQXFgenPlugin
