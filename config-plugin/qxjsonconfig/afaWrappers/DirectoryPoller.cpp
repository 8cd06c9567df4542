/*
 * Runs a thread that waits for changes in a directory and passes each one on to the configuration
 * as signalChange(). The constructor starts the thread, run() loops over the monitor's wait, and
 * the destructor stops it through the shared atomic flag and a cancel of the monitor. Exceptions
 * are caught inside the loop, so a failed wait or signal is traced and followed by a short pause,
 * not by the end of the thread.
 */
#include "config-plugin/qxjsonconfig/afaWrappers/DirectoryPoller.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <typeinfo>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxtrace/Sdbg.h"

namespace qxjsonconfig {
namespace {

constexpr char kPollerSource[] = "qxjsonconfig/afaWrappers/DirectoryPoller";
constexpr std::int32_t kPollerTraceLevel = 0x4000;

const char* verdictOf(std::int32_t code) {
    return code < 0 ? "FAIL" : code > 0 ? "WARN" : "PASS";
}

void tracePollerFailure(const qxerr::Exception& error) {
    const char* detail = error.status().detailText();
    qxsdbg::printLineAtLevel(kPollerTraceLevel, {kPollerSource, 116, "\n"},
                             "Caught qxerr exception: %s(%i,%s)", verdictOf(error.code()), error.code(),
                             detail && *detail ? detail : "null");
}

void tracePollerFailure(const std::exception& error) {
    int demangled = -1;
    // __cxa_demangle returns a buffer from malloc, hence the free deleter. When it fails, the
    // trace falls back to "std::exception".
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &demangled), &std::free);
    qxsdbg::printLineAtLevel(kPollerTraceLevel, {kPollerSource, 120, "\n"},
                             "Caught exception of type <%s> with what() returning \"%s\"",
                             demangled == 0 && name ? name.get() : "std::exception", error.what());
}

void sleepBeforeRetry() {
    timespec remaining{0, 10'000'000};
    // nanosleep writes the unslept time back into the same variable, so a signal makes it sleep
    // only the rest, not the full 10 ms again.
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

}  // namespace

DirectoryPoller::DirectoryPoller(const std::string& directory,
                                 SynchronizedConfigurationInterface& configuration)
    : configuration_(configuration), monitor_(directory.c_str()) {
    // Started in the body, when the members are built, because run() uses the flag, the monitor
    // and the configuration at once.
    qxerr::ThrowingAPALStatus status;
    thread_.start(this, status);
}

DirectoryPoller::~DirectoryPoller() {
    // The flag is set before the cancel, so that a thread woken by it finds the flag set. The join
    // comes last and keeps the members alive until run() has returned.
    stop_.store(true);
    monitor_.cancel();
    thread_.join();
}

void DirectoryPoller::run() {
    while (!stop_.load()) {
        try {
            monitor_.wait();
            // Checked again because the wait may have ended through the destructor's cancel, which
            // must not be signalled as a change.
            if (stop_.load())
                return;
            configuration_.signalChange();
        } catch (const qxerr::Exception& error) {
            tracePollerFailure(error);
            sleepBeforeRetry();
        } catch (const std::exception& error) {
            tracePollerFailure(error);
            sleepBeforeRetry();
        }
    }
}

}  // namespace qxjsonconfig
