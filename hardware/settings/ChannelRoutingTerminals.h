#pragma once

#include <cstdint>
#include <string>

namespace qxVelmarQXFgenPlugin {

// The terminals of one channel's trigger and event routes; instanceID is the channel number and the
// record's key. A source names one terminal; an output list is written as the routing session reads it.
struct ChannelRoutingTerminals {
    std::uint32_t instanceID = 0;
    std::string startTriggerSourceTerminal;
    std::string scriptTrigger0SourceTerminal;
    std::string scriptTrigger1SourceTerminal;
    std::string scriptTrigger2SourceTerminal;
    std::string scriptTrigger3SourceTerminal;
    std::string startTriggerOutputTerminals;
    std::string scriptTrigger0OutputTerminals;
    std::string scriptTrigger1OutputTerminals;
    std::string scriptTrigger2OutputTerminals;
    std::string scriptTrigger3OutputTerminals;
    std::string marker0OutputTerminals;
    std::string marker1OutputTerminals;
    std::string marker2OutputTerminals;
    std::string marker3OutputTerminals;
    std::string readyForStartEventOutputTerminals;
    std::string startedEventOutputTerminals;
    std::string doneEventOutputTerminals;
    std::string lockstepOutputTerminal;
    std::string syncPulseOutputTerminal;
    std::string syncPulseSourceTerminal;
};

}  // namespace qxVelmarQXFgenPlugin
