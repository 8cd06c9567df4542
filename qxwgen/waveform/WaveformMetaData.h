#pragma once

#include <cstdint>
#include <string>

namespace qxwgen {

// What the generation library knows of one waveform in onboard memory. Always held by a shared
// pointer: the table's entry owns it, compiled scripts and sequence steps hold weak references.
struct WaveformMetaData {
    std::string name;
    std::uint32_t length = 0;         // samples, fixed at allocation
    std::uint64_t address = 0;        // byte address of its block; 0 until the memory controller assigns it
    std::uint64_t writePosition = 0;  // byte offset where the next write starts
};

}  // namespace qxwgen
