/*
 * Waits for changes in watched directories through inotify, with a pipe as the second source of
 * wake-ups. Opening creates the pipe, then the inotify descriptor, then one watch per path, so a
 * position in watches_ is also the position of its path. A wait selects on both descriptors, reads
 * one event and turns its watch descriptor back into that position. Failures travel in the status,
 * and open leaves the clean-up after a failure to its callers.
 */
#include "config-plugin/qxafa/DirectoryMonitor.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "config-plugin/qxapal/protons/waitUntilReadable.h"
#include "foundation/qxapal/detail/SystemCalls.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ThrowingStatus.h"

namespace qxafa {
namespace {

using qxerr::catalogue::qxapalerr_memoryFull;
using qxerr::catalogue::qxapalerr_osFault;
using qxVelmarQXFgenPlugin::nQXAPAL000::detail::retryingAfterSignal;

constexpr const qxerr::CatalogueEntry& kOperationTimedOut = qxerr::catalogue::qxapalerr_timeout;
constexpr char kSiteFile[] = "qxafa/internal/DirectoryMonitorImpl";

// Every site of the monitor reports under one file name, with a line of its own and its entry's text.
constexpr qxerr::ErrorSite siteAt(std::int32_t line, const qxerr::CatalogueEntry& entry) {
    return {kSiteFile, line, qx::identity::kComponentName, entry.errorConstant};
}

// The numbers are fixed labels that go into the error site, not positions in this source, so
// moving code here does not change what is reported.
constexpr qxerr::ErrorSite kPipeSite = siteAt(124, qxapalerr_osFault);
constexpr qxerr::ErrorSite kReadEndSite = siteAt(130, qxapalerr_osFault);
constexpr qxerr::ErrorSite kWriteEndSite = siteAt(136, qxapalerr_osFault);
constexpr qxerr::ErrorSite kInotifySite = siteAt(399, qxapalerr_osFault);
constexpr qxerr::ErrorSite kAddWatchSite = siteAt(429, qxapalerr_osFault);
constexpr qxerr::ErrorSite kSelectSite = siteAt(91, qxapalerr_osFault);
constexpr qxerr::ErrorSite kReadSite = siteAt(497, qxapalerr_osFault);
constexpr qxerr::ErrorSite kTimeoutSite = siteAt(98, kOperationTimedOut);
constexpr qxerr::ErrorSite kMemorySite = siteAt(429, qxapalerr_memoryFull);

// An inotify event has a 16-byte header, so 31 bytes can hold one event without a name but never
// two. This matters because readFirstEvent uses only the first event in the buffer, and a second
// one would be lost.
constexpr std::size_t kFirstReadSize = 31;
// Growing by less than a header keeps that rule. An event of 32 bytes fails at 31 and fits at 46,
// where the 14 spare bytes cannot take another event.
constexpr std::size_t kReadGrowth = 15;

// The error number comes in as an argument, so it is read before the status calls here can change
// errno.
void reportOsFault(qxerr::Status& status, const qxerr::ErrorSite& site, int error) {
    if (qxerr::Status::setCodeWithConstant(status, qxapalerr_osFault.code, site))
        qxdynlib::DebugSection(status).addErrnoRecord(error);
}

void reportTimeout(qxerr::Status& status, std::uint32_t timeoutMilliseconds) {
    if (qxerr::Status::setCodeWithConstant(status, kOperationTimedOut.code, kTimeoutSite))
        qxdynlib::DebugSection(status)
            .openObject("qxafa_debug")
            .addUInt64("requested_timeout_ms", timeoutMilliseconds)
            .closeObject();
}

bool setNonBlocking(int descriptor, const qxerr::ErrorSite& site, qxerr::Status& status) {
    if (retryingAfterSignal([descriptor] { return ::fcntl(descriptor, F_SETFL, O_NONBLOCK); }) == 0)
        return true;
    reportOsFault(status, site, errno);
    return false;
}

void closeDescriptor(int& descriptor) {
    if (descriptor != -1)
        retryingAfterSignal([descriptor] { return ::close(descriptor); });
    // -1 marks a descriptor as closed, which makes a repeated close harmless.
    descriptor = -1;
}

}  // namespace

DirectoryMonitor::DirectoryMonitor(const char* const* paths, std::size_t count, qxerr::Status& status) {
    if (status.isError())
        return;
    open(paths, count, status);
    if (status.isError())
        close();
}

DirectoryMonitor::DirectoryMonitor(const char* path) {
    qxerr::ThrowingStatus status;
    open(&path, 1, status);
    // C++ does not run the destructor of an object whose constructor throws, so the descriptors
    // have to be closed in the constructor itself.
    if (status.isError())
        close();
}

DirectoryMonitor::~DirectoryMonitor() {
    close();
}

void DirectoryMonitor::open(const char* const* paths, std::size_t count, qxerr::Status& status) {
    int ends[2];
    if (::pipe(ends) != 0) {
        reportOsFault(status, kPipeSite, errno);
        return;
    }
    pipeRead_ = ends[0];
    pipeWrite_ = ends[1];
    // Since nothing drains the pipe, repeated cancels could fill it. With a non-blocking write end
    // a cancel then returns at once, and the bytes already in the pipe still wake the waiter.
    if (!setNonBlocking(pipeRead_, kReadEndSite, status) ||
        !setNonBlocking(pipeWrite_, kWriteEndSite, status))
        return;
    inotify_ = ::inotify_init1(IN_CLOEXEC);
    if (inotify_ == -1) {
        reportOsFault(status, kInotifySite, errno);
        return;
    }
    try {
        // Reserving up front means the push_back below never allocates, so running out of memory
        // is handled in this one place. Two paths reserve 8 entries, twenty reserve 20.
        watches_.reserve(std::max<std::size_t>(8, count));
    } catch (const std::bad_alloc&) {
        qxerr::Status::setCodeWithConstant(status, qxapalerr_memoryFull.code, kMemorySite);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int watch = ::inotify_add_watch(inotify_, paths[i], kWatchMask);
        if (watch == -1) {
            reportOsFault(status, kAddWatchSite, errno);
            return;
        }
        // inotify returns the same descriptor when a directory is added twice; both entries are
        // kept, and a wait reports the first position.
        watches_.push_back(watch);
    }
}

void DirectoryMonitor::close() {
    if (inotify_ != -1)
        for (int watch : watches_)
            if (watch != -1)
                ::inotify_rm_watch(inotify_, watch);
    watches_.clear();
    closeDescriptor(inotify_);
    closeDescriptor(pipeRead_);
    closeDescriptor(pipeWrite_);
}

bool DirectoryMonitor::wait(std::uint32_t timeoutMilliseconds, std::size_t* index, qxerr::Status& status) {
    for (;;) {
        if (status.isError())
            return false;
        const int ready = select(timeoutMilliseconds, status);
        // 1 means cancelled and 0 means failed or timed out. Both answer false, and only the
        // status tells them apart.
        if (ready != 2)
            return false;
        int watch = -1;
        std::uint32_t mask = 0;
        if (!readFirstEvent(watch, mask, status))
            return false;
        // An overflow event belongs to no watch, so there is no path to report. The loop waits
        // again, with the full timeout.
        if (mask & IN_Q_OVERFLOW)
            continue;
        if (index)
            *index = static_cast<std::size_t>(std::find(watches_.begin(), watches_.end(), watch) -
                                              watches_.begin());
        return true;
    }
}

bool DirectoryMonitor::wait() {
    qxerr::ThrowingStatus status;
    return wait(kWaitForever, nullptr, status);
}

void DirectoryMonitor::cancel() {
    const std::uint32_t zero = 0;
    // The bytes written have no meaning; the wait only looks at whether the pipe is readable.
    retryingAfterSignal([this, &zero] { return ::write(pipeWrite_, &zero, sizeof zero); });
}

int DirectoryMonitor::select(std::uint32_t timeoutMilliseconds, qxerr::Status& status) {
    // Splits milliseconds into seconds and microseconds: 2500 gives 2 s and 500000 us.
    const timeval timeout{static_cast<time_t>(timeoutMilliseconds / 1000),
                          static_cast<suseconds_t>(timeoutMilliseconds % 1000 * 1000)};
    const int ready = qx6634_sae::nQXAPAL000::waitUntilReadable(
        pipeRead_, inotify_, timeoutMilliseconds == kWaitForever ? nullptr : &timeout);
    if (ready == -1) {
        reportOsFault(status, kSelectSite, errno);
        return 0;
    }
    if (ready == 0) {
        reportTimeout(status, timeoutMilliseconds);
        return 0;
    }
    // The pipe is tested first, so a cancel wins when a change is pending too, and a steady stream
    // of changes cannot hold it back.
    return (ready & qx6634_sae::nQXAPAL000::kFirstReadable) ? 1 : 2;
}

bool DirectoryMonitor::readFirstEvent(int& watch, std::uint32_t& mask, qxerr::Status& status) {
    // Small enough that the kernel usually hands over one event; the rest stay queued for the next wait.
    std::vector<char> buffer(kFirstReadSize);
    for (;;) {
        const ssize_t count =
            retryingAfterSignal([&] { return ::read(inotify_, buffer.data(), buffer.size()); });
        if (count > 0)
            break;
        // The kernel answers EINVAL, or 0 on old versions, when the next event does not fit. The
        // event stays queued, so a larger buffer can read it.
        if (count == 0 || errno == EINVAL) {
            buffer.resize(buffer.size() + kReadGrowth);
            continue;
        }
        reportOsFault(status, kReadSite, errno);
        return false;
    }
    inotify_event event;
    // Copied out because a char buffer need not be aligned for inotify_event. The name that may
    // follow the header is ignored.
    std::memcpy(&event, buffer.data(), sizeof event);
    watch = event.wd;
    mask = event.mask;
    return true;
}

}  // namespace qxafa
