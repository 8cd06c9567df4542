#pragma once

#include <cstdint>
#include <string>

#include "builders/components/outputPath/ImpedanceFactorBuilder.h"
#include "experts/attributes/AttributeGroup.h"

namespace qxVelmarQXFgenPlugin {

// The attribute groups of one channel, registered under the decimal text of its number ("0", "1"), built
// in member order and destroyed in the reverse order.
class ChannelAttributes {
public:
    ChannelAttributes(atat::AttributeRegistry& registry, GettersAndSetters& catalogue, std::int32_t channel,
                      const CatalogueDefaults& defaults);

    // The registry's channel name of a channel number.
    static std::string channelNameOf(std::int32_t channel);
    // The load and output impedances of the output group.
    ImpedanceAttributes impedances();

    const std::int32_t channel;
    AttributeGroup output;
    AttributeGroup arbWaveform;
    AttributeGroup arbSequence;
    AttributeGroup standardFunction;
    AttributeGroup frequencyList;
    AttributeGroup script;
};

}  // namespace qxVelmarQXFgenPlugin
