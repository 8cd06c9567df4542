#pragma once

#include <cstdint>
#include <memory>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/FrequencyListGenerationEngine.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"

namespace qxVelmarQXFgenPlugin::test {

// A single-channel frequency-list engine of a simulated two-channel board, for tests that need any
// generation engine whose master instance is `instance`. Other engines may share its context.
struct MasterInstanceEngine {
    explicit MasterInstanceEngine(std::uint32_t instance)
        : engine(instance, context, &current, std::make_shared<midt::DependencyEnabled>("table node")) {}

    EngineBoardContext context{std::make_shared<ChannelList>(ChannelList{0, 1}),
                               SimulatedVelmarDriverProxy::create(30938),
                               {18, 8192}};
    ChannelEngineSettings current;
    FrequencyListGenerationEngine engine;
};

}  // namespace qxVelmarQXFgenPlugin::test
