#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the simulated boards of the process are asked to do on their channels: the name of each operation
// addressed to a channel or generation instance, with that instance. For tests: it records only between
// start and stop, into room that start reserves (calls beyond it are dropped), so recording never
// allocates. Any thread may call it.
namespace qxVelmarQXFgenPlugin::simulatedDriverCallLog {

struct Call {
    const char* operation;  // the proxy operation's name; static text
    std::uint32_t instance;
};

void start(std::size_t capacity = 4096);
// The calls recorded since start, oldest first; recording ends.
std::vector<Call> stop();
void record(const char* operation, std::uint32_t instance) noexcept;

}  // namespace qxVelmarQXFgenPlugin::simulatedDriverCallLog
