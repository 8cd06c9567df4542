#include "hardware/simulated/SimulatedDriverCallLog.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace qxVelmarQXFgenPlugin::simulatedDriverCallLog {
namespace {

struct Log {
    std::mutex mutex;
    // Read without the lock first, so that boards pay nothing while no test records.
    std::atomic<bool> recording = false;
    std::vector<Call> calls;
};

// Made once and never destroyed: a call still running while the process exits finds it whole.
Log& theLog() {
    static Log& log = *new Log;
    return log;
}

}  // namespace

void start(std::size_t capacity) {
    Log& log = theLog();
    std::vector<Call> room;
    room.reserve(capacity);
    const std::lock_guard<std::mutex> lock(log.mutex);
    log.calls = std::move(room);
    log.recording = true;
}

std::vector<Call> stop() {
    Log& log = theLog();
    const std::lock_guard<std::mutex> lock(log.mutex);
    log.recording = false;
    return std::exchange(log.calls, {});
}

void record(const char* operation, std::uint32_t instance) noexcept {
    Log& log = theLog();
    if (!log.recording)
        return;
    const std::lock_guard<std::mutex> lock(log.mutex);
    if (log.recording && log.calls.size() < log.calls.capacity())
        log.calls.push_back({operation, instance});
}

}  // namespace qxVelmarQXFgenPlugin::simulatedDriverCallLog
