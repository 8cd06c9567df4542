/*
 * Turns inotify events on the device-node directory into a queue of arrivals and removals that the
 * waiting thread takes one at a time. The constructor prepares the pipe, the sorted names and the
 * watches; waitForChange then hands out queued changes first and otherwise sleeps until inotify or
 * the pipe is readable. Events pass through readEvents and a name filter into the pending list,
 * and a creation makes addWatches try again for a directory that was missing. cancel touches just
 * the atomic stop flag and the pipe, so the lists need no lock.
 */
#include "config-plugin/qxapal/protons/tNotificationDispatcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "config-plugin/qxapal/protons/DeviceRoots.h"
#include "config-plugin/qxapal/protons/waitUntilReadable.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/detail/SystemCalls.h"

namespace qx6634_sae::nQXAPAL000 {

// The constructor compares addresses, not text. The header's extern declaration gives the array
// external linkage, so every source file sees the same address.
const char kAllInterfaces[] = "";

namespace {

namespace apal = qxVelmarQXFgenPlugin::nQXAPAL000;
using apal::detail::retryingAfterSignal;

constexpr std::uint32_t kNodeMask = IN_CREATE | IN_DELETE | IN_DELETE_SELF;
// Room for one event with the longest name: a 16-byte inotify_event plus 256 bytes for 255
// characters and the NUL. A read into less than the next event needs fails with EINVAL.
constexpr std::size_t kEventBlockSize = 272;

// A watched directory that does not exist is no error: it is watched once it appears.
void reportUnlessMissing(nQXAPALS100::tStatus& status, int error) {
    if (error != ENOENT)
        QXAPAL_SET_ERRNO(status, error);
}

void closeDescriptor(int descriptor) {
    // Minus one marks a descriptor that was never opened, as after a constructor that returned
    // early.
    if (descriptor != -1)
        retryingAfterSignal([descriptor] { return ::close(descriptor); });
}

// A\B\rest gives A and B; a name with fewer backslashes gives nothing.
bool splitNodeName(const char* name, std::string& first, std::string& second) {
    // For example, X\Y\Z gives X and Y, while X\Y has no second backslash, so the result is false
    // and both outputs keep their old values.
    const char* firstEnd = std::strchr(name, '\\');
    const char* secondEnd = firstEnd ? std::strchr(firstEnd + 1, '\\') : nullptr;
    if (!secondEnd)
        return false;
    first.assign(name, firstEnd);
    second.assign(firstEnd + 1, secondEnd);
    return true;
}

}  // namespace

tNotificationDispatcher::tNotificationDispatcher(const char* const* interfaceNames, std::size_t count,
                                                 nQXAPALS100::tStatus& status) {
    // stopped_ starts as true, so after this or another early return waitForChange comes back at
    // once with changed false.
    if (status.isFatal())
        return;
    const DeviceRoots roots = currentDeviceRoots();
    deviceDirectory_ = roots.deviceDirectory;
    deviceNodeDirectory_ = roots.deviceNodeDirectory;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        QXAPAL_SET_ERRNO(status, errno);
        return;
    }
    pipeRead_ = ends[0];
    pipeWrite_ = ends[1];
    try {
        for (std::size_t i = 0; i < count; ++i) {
            if (interfaceNames[i] == kAllInterfaces) {
                // One such entry overrides the whole list, including names already copied.
                allInterfaces_ = true;
                interfaceNames_.clear();
                break;
            }
            interfaceNames_.emplace_back(interfaceNames[i]);
        }
    } catch (const std::bad_alloc&) {
        QXAPAL_SET_CODE(status, apal::kErrorMemoryFull);
        return;
    }
    // isWatched uses a binary search, which needs sorted names.
    std::sort(interfaceNames_.begin(), interfaceNames_.end());
    inotify_ = ::inotify_init1(IN_CLOEXEC);
    if (inotify_ == -1) {
        QXAPAL_SET_ERRNO(status, errno);
        return;
    }
    // Without a rescan, nodes already present are not reported as arrivals.
    addWatches(false, status);
    stopped_ = status.isFatal();
}

tNotificationDispatcher::~tNotificationDispatcher() {
    closeDescriptor(inotify_);
    closeDescriptor(pipeRead_);
    closeDescriptor(pipeWrite_);
}

void tNotificationDispatcher::addWatches(bool rescanNodes, nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return;
    // The parent is watched before the directory itself, so a directory created between the two
    // steps still raises an event.
    if (!parentWatched_) {
        if (::inotify_add_watch(inotify_, deviceDirectory_.c_str(), kNodeMask) == -1) {
            reportUnlessMissing(status, errno);
            return;
        }
        parentWatched_ = true;
    }
    // waitForChange comes here after any creation, also that of a plain node. While the directory
    // is still watched, a rescan would report its present nodes as new.
    if (deviceDirectoryWatch_ != -1)
        return;
    deviceDirectoryWatch_ = ::inotify_add_watch(inotify_, deviceNodeDirectory_.c_str(), kNodeMask);
    if (deviceDirectoryWatch_ == -1)
        reportUnlessMissing(status, errno);
    else if (rescanNodes)
        rescan(status);
}

// Runs after the new watch is in place, so a node created while the listing is under way raises an
// event even if readdir does not return it.
void tNotificationDispatcher::rescan(nQXAPALS100::tStatus& status) {
    DIR* directory = ::opendir(deviceNodeDirectory_.c_str());
    if (!directory) {
        reportUnlessMissing(status, errno);
        return;
    }
    while (const dirent* entry = ::readdir(directory))
        queueIfWatched(entry->d_name, true);
    ::closedir(directory);
}

bool tNotificationDispatcher::isWatched(const std::string& interfaceName) const {
    return allInterfaces_ ||
           std::binary_search(interfaceNames_.begin(), interfaceNames_.end(), interfaceName);
}

void tNotificationDispatcher::queueIfWatched(const char* name, bool arrived) {
    std::string first;
    std::string second;
    const bool hasNames = splitNodeName(name, first, second);
    if (!hasNames && !allInterfaces_)
        return;
    if (hasNames && !isWatched(second))
        return;
    // A name without both parts gets here only when all interfaces are watched; it is then passed
    // on whole in the second component.
    if (!hasNames)
        second = name;
    // Splicing moves a used list node over without allocating; a new one is made only when no
    // spare is left.
    if (spare_.empty())
        pending_.emplace_back();
    else
        pending_.splice(pending_.end(), spare_, spare_.begin());
    // A recycled record still holds old values, so all four fields must be set here.
    tDeviceNodeChange& change = pending_.back();
    change.arrived = arrived;
    change.hasNames = hasNames;
    change.firstComponent.swap(first);
    change.secondComponent.swap(second);
}

void tNotificationDispatcher::readEvents(std::uint32_t& mask, nQXAPALS100::tStatus& status) {
    // The kernel's records are read in place through a cast pointer, hence the alignment.
    alignas(inotify_event) char block[kEventBlockSize];
    const ssize_t count = retryingAfterSignal([&] { return ::read(inotify_, block, sizeof block); });
    if (count < 0) {
        QXAPAL_SET_ERRNO(status, errno);
        return;
    }
    for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= count;) {
        const auto* event = reinterpret_cast<const inotify_event*>(block + offset);
        // Records vary in size: one with a name field of 16 bytes moves the offset by 32, one
        // without a name by 16.
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        // Collects the bits of the whole block, so that the caller learns of a creation anywhere
        // in it.
        mask |= event->mask;
        if ((mask & IN_DELETE_SELF) && event->wd == deviceDirectoryWatch_) {
            ::inotify_rm_watch(inotify_, deviceDirectoryWatch_);
            deviceDirectoryWatch_ = -1;
            continue;
        }
        if ((event->mask & (IN_CREATE | IN_DELETE)) && event->len > 0 && event->wd == deviceDirectoryWatch_)
            queueIfWatched(event->name, (event->mask & IN_CREATE) != 0);
    }
}

void tNotificationDispatcher::waitForChange(bool& changed, nQXAPALS100::tStatus& status,
                                            tDeviceNodeChange* change) {
    changed = false;
    while (!stopped_ && status.isNotFatal()) {
        // One read can queue several changes, and each call returns one of them before blocking
        // again. The stop flag is tested first, so changes still queued at a cancel are not
        // delivered.
        if (!pending_.empty()) {
            // The caller's old record goes into the list node in exchange, to be recycled or freed
            // with it.
            if (change)
                std::swap(*change, pending_.front());
            if (spare_.size() < kSpareRecords)
                spare_.splice(spare_.end(), pending_, pending_.begin());
            else
                pending_.pop_front();
            changed = true;
            return;
        }
        const int ready = waitUntilReadable(inotify_, pipeRead_, nullptr);
        if (ready == -1) {
            QXAPAL_SET_ERRNO(status, errno);
            return;
        }
        char byte;
        // The pipe is looked at before inotify, so a cancel wins when both are readable.
        if ((ready & kSecondReadable) && ::read(pipeRead_, &byte, 1) == 1)
            return;
        if (ready & kFirstReadable) {
            std::uint32_t mask = 0;
            readEvents(mask, status);
            if (mask & IN_CREATE)
                addWatches(true, status);
        }
    }
}

void tNotificationDispatcher::cancel() {
    // Only the first call writes. After a failed setup the flag is still true, so no write goes to
    // a pipe that may not exist.
    if (stopped_.exchange(true))
        return;
    // The byte stays in the pipe until it is read, so a cancel that falls between the loop's flag
    // test and select still wakes the wait.
    const char quit = 'q';
    retryingAfterSignal([&] { return ::write(pipeWrite_, &quit, 1); });
}

}  // namespace qx6634_sae::nQXAPAL000
