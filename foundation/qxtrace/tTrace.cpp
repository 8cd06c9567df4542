#include "foundation/qxtrace/tTrace.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

// Built at load and never destroyed: a call still running while the process exits may trace.
tConsoleTraceDestination& gConsoleDestination = *new tConsoleTraceDestination;
tTrace& gProcessTrace = *new tTrace(gConsoleDestination);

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
