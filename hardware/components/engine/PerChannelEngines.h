#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "hardware/components/engine/EngineBoardContext.h"
#include "hardware/components/engine/GenerationEngineInterface.h"
#include "hardware/components/engine/MultiChannelGenerationEngineBase.h"

namespace qxVelmarQXFgenPlugin {

// One Single engine per channel of the context's channel list, in that order, made with the i-th
// channel, the context, the i-th record of the current settings (which must exist) and the extra
// arguments. A failure destroys the engines made so far.
template <typename I, typename Single, typename... Extra>
std::vector<std::unique_ptr<I>> makePerChannelEngines(const EngineBoardContext& context,
                                                      const ChannelEngineSettingsList& currentSettings,
                                                      const Extra&... extra) {
    std::vector<std::unique_ptr<I>> engines;
    const ChannelList& channels = *context.channels;
    for (std::size_t i = 0; i < channels.size(); ++i)
        engines.push_back(std::make_unique<Single>(channels[i], context, currentSettings.at(i), extra...));
    return engines;
}

// The multi-channel engine of a kind that adds no operation: the fan-out over Single engines.
template <typename I, typename Single>
class MultiChannelEngineOf final : public MultiChannelGenerationEngineBase<I> {
public:
    MultiChannelEngineOf(const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings)
        : MultiChannelGenerationEngineBase<I>(context.channels,
                                              makePerChannelEngines<I, Single>(context, currentSettings)) {}
};

// The factory rule of every kind: the per-channel engine itself on a one-channel board, the
// multi-channel engine otherwise.
template <typename I, typename Single, typename Multi, typename... Extra>
std::shared_ptr<I> makeGenerationEngine(const EngineBoardContext& context,
                                        const ChannelEngineSettingsList& currentSettings, Extra&&... extra) {
    if (context.channels->size() == 1)
        return std::make_shared<Single>(context.channels->front(), context, currentSettings.at(0),
                                        std::forward<Extra>(extra)...);
    return std::make_shared<Multi>(context, currentSettings, std::forward<Extra>(extra)...);
}

}  // namespace qxVelmarQXFgenPlugin
