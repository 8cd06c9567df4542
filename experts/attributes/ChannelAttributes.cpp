/*
 * Builds the six attribute groups of one channel, each from its own catalogue table but all under
 * one channel name. The name comes from a static method, so the initialisers can call it before
 * any group exists.
 */
#include "experts/attributes/ChannelAttributes.h"

#include "experts/attributes/AttributeCatalogue.h"
#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {

ChannelAttributes::ChannelAttributes(atat::AttributeRegistry& registry, GettersAndSetters& catalogue,
                                     std::int32_t channel, const CatalogueDefaults& defaults)
    : channel(channel),
      output(attributeCatalogue::kOutputRows, registry, catalogue, channelNameOf(channel), defaults),
      arbWaveform(attributeCatalogue::kArbWaveformRows, registry, catalogue, channelNameOf(channel),
                  defaults),
      arbSequence(attributeCatalogue::kArbSequenceRows, registry, catalogue, channelNameOf(channel),
                  defaults),
      standardFunction(attributeCatalogue::kStandardFunctionRows, registry, catalogue, channelNameOf(channel),
                       defaults),
      frequencyList(attributeCatalogue::kFrequencyListRows, registry, catalogue, channelNameOf(channel),
                    defaults),
      script(attributeCatalogue::kScriptRows, registry, catalogue, channelNameOf(channel), defaults) {}

std::string ChannelAttributes::channelNameOf(std::int32_t channel) {
    // The cast changes the text of negative numbers only: 1 gives "1", while -1 gives
    // "4294967295".
    return std::to_string(static_cast<std::uint32_t>(channel));
}

// Both lookups ask for a double node, so a catalogue change that drops either row from the output
// group or alters its type raises 0xBFFA9178 here.
ImpedanceAttributes ChannelAttributes::impedances() {
    return {output.node<double>(attributeId::kLoadImpedance),
            output.node<double>(attributeId::kOutputImpedance)};
}

}  // namespace qxVelmarQXFgenPlugin
