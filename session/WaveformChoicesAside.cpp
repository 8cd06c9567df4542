#include "session/WaveformChoicesAside.h"

#include "builders/utilities/WaveformHandles.h"
#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace waveformChoicesAside {

bool choosesByHandle(std::uint32_t id, bool boardStreams) {
    return id == attributeId::kIviSparsemarkerWfmhandle ||
           (boardStreams && id == attributeId::kStreamingWaveformHandle);
}

template <class Held>
void putBack(const std::vector<Held>& held) {
    for (const Held& one : held) {
        one.attribute->setWithSetterHooks(one.desired, one.authorship, false);
        one.attribute->setCoerced(one.coerced);
        one.attribute->setDirty(true);
    }
}

}  // namespace waveformChoicesAside

template <class T>
T WaveformChoicesAside::setAside(atat::Attribute<T>& attribute, std::vector<Held<T>>& held) {
    const T desired = attribute.getDesired();
    held.push_back(Held<T>{&attribute, desired, attribute.getCoerced(), attribute.getAuthorship()});
    attribute.setWithSetterHooks(attribute.getDefault(), atat::Authorship::kDefault, false);
    return desired;
}

WaveformChoicesAside::WaveformChoicesAside(const atat::AttributeRegistry& registry, bool boardStreams) {
    for (iattr::AttributeBaseInterface* attribute : registry.attributes()) {
        const std::uint32_t id = attribute->getId();
        if (boardStreams && id == attributeId::kStreamingWaveformName) {
            if (auto* name = dynamic_cast<atat::Attribute<std::string>*>(attribute)) {
                std::string chosen = setAside(*name, heldNames_);
                if (!chosen.empty())
                    streamingNames_.push_back(std::move(chosen));
            }
        } else if (waveformChoicesAside::choosesByHandle(id, boardStreams)) {
            if (auto* handle = dynamic_cast<atat::Attribute<std::int32_t>*>(attribute)) {
                const std::int32_t chosen = setAside(*handle, heldHandles_);
                if (chosen != kNoWaveformHandle)
                    handles_.push_back(HandleChoice{id, chosen});
            }
        }
    }
}

WaveformChoicesAside::~WaveformChoicesAside() {
    waveformChoicesAside::putBack(heldNames_);
    waveformChoicesAside::putBack(heldHandles_);
}

}  // namespace qxVelmarQXFgenPlugin
