#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "foundation/qxapal/tStatus.h"

namespace qx6634_sae::nQXAPAL000 {

// Passed as an interface name, by address: watch every device node.
extern const char kAllInterfaces[];

// One device node that came or went. Nodes are named A\B\rest: A is the first component, B the
// interface name.
struct tDeviceNodeChange {
    bool arrived = false;
    bool hasNames = false;
    std::string firstComponent;
    std::string secondComponent;
};

// Watches the device-node directory (and its parent, so that the directory may come and go) with
// inotify, and reports each arrival or removal of a node of a watched interface. Nodes present at setup
// are not reported; when the directory is created later, every node already in it is. Blocks in select
// without a timer; a self-pipe carries `cancel`.
//
// Threads: one thread constructs, waits and destroys; `cancel` may come from another thread while the
// dispatcher lives.
class tNotificationDispatcher {
public:
    tNotificationDispatcher(const char* const* interfaceNames, std::size_t count,
                            nQXAPALS100::tStatus& status);
    virtual ~tNotificationDispatcher();
    tNotificationDispatcher(const tNotificationDispatcher&) = delete;
    tNotificationDispatcher& operator=(const tNotificationDispatcher&) = delete;

    // Blocks until a change is queued (changed true, the change in `change` when given) or the dispatcher
    // is cancelled or fails (changed false).
    void waitForChange(bool& changed, nQXAPALS100::tStatus& status, tDeviceNodeChange* change = nullptr);
    // Ends a current or later wait; a second call does nothing.
    void cancel();

    static constexpr std::size_t kSpareRecords = 8;

private:
    void addWatches(bool rescan, nQXAPALS100::tStatus& status);
    void rescan(nQXAPALS100::tStatus& status);
    void readEvents(std::uint32_t& mask, nQXAPALS100::tStatus& status);
    void queueIfWatched(const char* name, bool arrived);
    bool isWatched(const std::string& interfaceName) const;

    std::vector<std::string> interfaceNames_;
    std::list<tDeviceNodeChange> pending_;
    std::list<tDeviceNodeChange> spare_;
    int inotify_ = -1;
    int pipeRead_ = -1;
    int pipeWrite_ = -1;
    bool allInterfaces_ = false;
    int deviceDirectoryWatch_ = -1;
    bool parentWatched_ = false;
    std::atomic<bool> stopped_{true};
    std::string deviceDirectory_;
    std::string deviceNodeDirectory_;
};

}  // namespace qx6634_sae::nQXAPAL000
