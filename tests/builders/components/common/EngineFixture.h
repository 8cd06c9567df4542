#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/WfmGenerationEngine.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"

namespace qxVelmarQXFgenPlugin::test {

// The arbitrary-waveform engine of channel 0 of a simulated board without an FPGA session, with helpers
// that fill its tables as the driver session would.
class EngineFixture {
public:
    EngineFixture() { current_.instanceID = 0; }

    // A waveform the user named; answers its handle.
    std::uint32_t addNamedWaveform(const std::string& name, std::uint32_t samples = 64) {
        engine.allocateWaveform(name, samples);
        auto& entry = *engine.getWaveformTable().findWaveformEntry(name)->second;
        entry.setNamedByUser(true);
        return entry.getHandle();
    }
    // A waveform created by handle, under the name the table makes up; answers its handle.
    std::uint32_t addUnnamedWaveform(std::uint32_t samples = 64) {
        const std::string name = engine.getWaveformTable().generateUniqueName();
        engine.allocateWaveform(name, samples);
        return engine.getWaveformTable().findWaveformEntry(name)->second->getHandle();
    }
    std::string nameOf(std::uint32_t handle) {
        return engine.getWaveformTable().findWaveformEntryByHandle(handle)->second->getName();
    }

private:
    ChannelEngineSettings current_;
    EngineBoardContext context_{std::make_shared<ChannelList>(ChannelList{0}),
                                SimulatedVelmarDriverProxy::create(0x78DA),
                                {18, 8192}};
    WfmTableNodes nodes_{std::make_shared<midt::DependencyEnabled>("Wfm table dependency node."),
                         std::make_shared<midt::DependencyEnabled>("Seq table dependency node."),
                         std::make_shared<midt::DependencyEnabled>("Script table dependency node.")};

public:
    WfmGenerationEngine engine{0, context_, &current_, 0, nodes_};
};

}  // namespace qxVelmarQXFgenPlugin::test
