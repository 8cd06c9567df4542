#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What translation makes of one script: loop segments of fetch entries in play order.
namespace qxwfmscriptcompiler {

struct MarkerEntry {
    std::int32_t position = 0;    // sample within its entry
    std::uint8_t markerMask = 0;  // bit n: marker n fires at the position
};

// One generate or wait.
struct FetchItem {
    std::string waveformName;      // as written; empty for a wait
    std::uint8_t triggerCode = 0;  // what a "wait until" waits for, else 0
    std::int32_t startOffset = 0;
    std::int32_t length = 0;  // -1: the whole waveform
    std::uint8_t isWait = 0;
    std::uint8_t clearTriggerMask = 0;
    std::vector<MarkerEntry> markers;  // ascending, one entry per position
};

enum LoopMode : std::int16_t { kLoopCounted = 0, kLoopForever = 1, kLoopUntilTrigger = 2 };

struct LoopParameters {
    std::int16_t loopMode = kLoopCounted;
    std::int32_t loopCount = 1;
    std::uint8_t untilTriggerCode = 0;
    std::uint8_t clearMaskBeforeLoop = 0;
};

// A run of entries played as a unit: once, a number of times, forever or until a trigger.
template <class Item>
struct BasicLoopSegment : LoopParameters {
    std::vector<Item> items;
};

template <class Segment>
struct BasicProcedure {
    std::string name;           // as written
    bool loopsForever = false;  // the body is exactly one "repeat forever"; segments are its body
    std::vector<Segment> segments;
};

using LoopSegment = BasicLoopSegment<FetchItem>;
using ProcedureRecord = BasicProcedure<LoopSegment>;

}  // namespace qxwfmscriptcompiler
