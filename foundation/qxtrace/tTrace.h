#pragma once

#include <pthread.h>

#include <cstdint>

#include "foundation/qxtrace/Sdbg.h"
#include "foundation/qxtrace/TraceDestination.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// The platform layer's trace object over a destination it does not own. The process-wide instance is
// built at load over the console destination and disables itself when destroyed; nothing in the
// driver writes through it, so its options are plain data.
class tTrace {
public:
    explicit tTrace(iTraceDestination& destination) : destination_(&destination) {}
    virtual ~tTrace();
    tTrace(const tTrace&) = delete;
    tTrace& operator=(const tTrace&) = delete;

    iTraceDestination& destination() const { return *destination_; }
    bool isEnabled() const { return enabled_; }

private:
    iTraceDestination* destination_;
    bool enabled_ = true;
    // Part of the object's layout; nothing reads them.
    [[maybe_unused]] bool options_[9] = {true, false, true, true, false, false, false, true, true};
    [[maybe_unused]] std::uint64_t settings_[2] = {50, 0};
    pthread_mutex_t lock_{};
    [[maybe_unused]] bool lockInUse_ = false;
    bool lockInitialized_ = false;
    [[maybe_unused]] char lineBuffer_[qxsdbg::kLineBufferSize] = {};
    [[maybe_unused]] char* writePosition_ = lineBuffer_;
};

// The process's trace object and its console destination.
tTrace& processTrace();
tConsoleTraceDestination& consoleTraceDestination();

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
