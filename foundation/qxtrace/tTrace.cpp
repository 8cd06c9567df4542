#include "foundation/qxtrace/tTrace.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

// Built at load in this order, destroyed at exit in reverse.
tConsoleTraceDestination gConsoleDestination;
tTrace gProcessTrace(gConsoleDestination);

}  // namespace

tTrace::~tTrace() {
    enabled_ = false;
    if (lockInitialized_)
        pthread_mutex_destroy(&lock_);
}

tTrace& processTrace() {
    return gProcessTrace;
}

tConsoleTraceDestination& consoleTraceDestination() {
    return gConsoleDestination;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
