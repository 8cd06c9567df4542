/*
 * Expands compact tables into the full list of terminal names. Board-wide runs come first, in
 * table order, followed by the same set of signals for each channel prefix. The result is a new
 * vector of 263 + 2 * 12 = 287 names on each call.
 */
#include "foundation/constants/TerminalNames.h"

#include <cstddef>
#include <string_view>

namespace qxVelmarQXFgenPlugin {
namespace {

// A run of names: the prefix followed by 0 .. count - 1; a count of 0 stands for the prefix alone.
struct NameRun {
    std::string_view prefix;
    int count;
};

constexpr NameRun kRuns[] = {
    {kFloatTerminal, 0},
    {"PFI", 2},
    {"AUX0/PFI", 8},
    {"PXI_Trig", 8},
    {kSyncPulseImportedTerminal, 0},
    {kClock10PulseTerminal, 0},
    {kLockstepClockTerminal, 0},
    {kSyncClkExportedTerminal, 0},
    {"GpioSrc", 32},
    {"GpioDest", 32},
    {"HighResGpioSrc", 32},
    {"HighResGpioDest", 32},
    {"AppSrc", 46},
    {"AppDest", 32},
    {"GpioInputToAppDest", 32},
    {kLowTerminal, 0},
    {kHighTerminal, 0},
};

constexpr std::string_view kChannelSignals[] = {
    "ReadyForStartEvent", "DoneEvent",      "StartTrigger",   "StartedEvent",
    "Marker0Event",       "Marker1Event",   "Marker2Event",   "Marker3Event",
    "ScriptTrigger0",     "ScriptTrigger1", "ScriptTrigger2", "ScriptTrigger3",
};

// The slash is part of the prefix, so plain concatenation gives names such as "0/Marker0Event".
constexpr std::string_view kChannelPrefixes[] = {"0/", "1/"};

}  // namespace

std::vector<std::string> buildTerminalNames() {
    std::vector<std::string> names;
    for (const NameRun& run : kRuns) {
        // A run takes just one of the two paths: with count 0 the loop below does nothing, while
        // {"PFI", 2} skips this and yields PFI0 and PFI1.
        if (run.count == 0)
            names.emplace_back(run.prefix);
        for (int i = 0; i < run.count; ++i)
            names.push_back(std::string(run.prefix) + std::to_string(i));
    }
    for (std::string_view channel : kChannelPrefixes) {
        for (std::string_view signal : kChannelSignals)
            names.push_back(std::string(channel) + std::string(signal));
    }
    return names;
}

}  // namespace qxVelmarQXFgenPlugin
