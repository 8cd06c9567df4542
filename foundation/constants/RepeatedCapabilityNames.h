#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/caseFolding/CaseFolding.h"

// The names of triggers, markers and power-enable terminals, and the repeated capabilities that hold them.
namespace qxVelmarQXFgenPlugin {

// Name-keyed maps find their entries whatever the letter case of the name.
using NameIndexMap = std::map<std::string, std::int32_t, qxsstutf8::less>;

// The lists and maps below are made once and never destroyed: a call still running while the process exits
// reads them whole.
inline constexpr char kStartTriggerName[] = "StartTrigger";

inline constexpr char kScriptTriggerRepeatedCapabilityName[] = "ScriptTriggers";
inline constexpr char kScriptTriggerNameList[] =
    "ScriptTrigger0,ScriptTrigger1,ScriptTrigger2,ScriptTrigger3";
inline const std::vector<std::string>& kScriptTriggerNames =
    *new std::vector<std::string>{"ScriptTrigger0", "ScriptTrigger1", "ScriptTrigger2", "ScriptTrigger3"};
// The start trigger's index is 7: the sequencer numbers it so, and no name has the indexes 4 to 6.
inline const NameIndexMap& kTriggerNameMap = *new NameIndexMap{
    {"ScriptTrigger0", 0}, {"ScriptTrigger1", 1},  {"ScriptTrigger2", 2},
    {"ScriptTrigger3", 3}, {kStartTriggerName, 7},
};

inline constexpr char kMarkerRepeatedCapabilityName[] = "MarkerEvents";
inline constexpr char kMarkerNameList[] = "Marker0,Marker1,Marker2,Marker3";
inline const std::vector<std::string>& kMarkerNames =
    *new std::vector<std::string>{"Marker0", "Marker1", "Marker2", "Marker3"};
inline const NameIndexMap& kMarkerNameMap =
    *new NameIndexMap{{"Marker0", 0}, {"Marker1", 1}, {"Marker2", 2}, {"Marker3", 3}};

inline constexpr char kPowerEnableRepeatedCapabilityName[] = "PowerEnableTerminal";
inline constexpr char kPowerEnableTerminal[] = "AUX0";
inline const std::vector<std::string>& kPowerEnableTerminals =
    *new std::vector<std::string>{kPowerEnableTerminal};

}  // namespace qxVelmarQXFgenPlugin
