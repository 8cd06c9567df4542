#pragma once

// Sequences of calls that once found a fault of the driver or of the property test, as RapidCheck shrank
// them, built step by step: each replays the same calls whatever the draws of the property become.
#include <ostream>
#include <vector>

#include "tests/api/property/SessionCommands.h"

namespace sessionProperty {

struct FoundSequence {
    const char* label;  // a test name
    const char* model;
    std::vector<Step> (*steps)();
};

const std::vector<FoundSequence>& foundSequences();
void PrintTo(const FoundSequence& found, std::ostream* out);

}  // namespace sessionProperty
