/*
 * Keeps a table from port id to socket descriptor and sends notification messages through it. One
 * mutex covers lookup and send together, so an entry cannot be detached between the two. The
 * descriptors are borrowed: nothing here closes them, and attaching a port again replaces its
 * descriptor.
 */
#include "foundation/qxapal/KernelNotificationSimulation.h"

#include <sys/socket.h>

#include <map>
#include <mutex>

#include "foundation/qxapal/detail/SystemCalls.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

struct ChannelTable {
    std::mutex mutex;
    std::map<std::uint32_t, int> channels;
};

// Made once and never destroyed: a call still running while the process exits finds it whole.
ChannelTable& channelTable() {
    static ChannelTable& table = *new ChannelTable;
    return table;
}

}  // namespace

bool KernelNotificationSimulation::deliver(std::uint32_t portId, const tNotificationMessage& message) {
    ChannelTable& table = channelTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.channels.find(portId);
    if (found == table.channels.end())
        return false;
    const int descriptor = found->second;
    // MSG_DONTWAIT keeps a full channel from blocking while the mutex is held, and MSG_NOSIGNAL
    // turns a closed peer into an error instead of SIGPIPE.
    return detail::retryingAfterSignal([&] {
               return ::send(descriptor, &message, sizeof message, MSG_DONTWAIT | MSG_NOSIGNAL);
           }) == static_cast<ssize_t>(sizeof message);
}

void KernelNotificationSimulation::attach(std::uint32_t portId, int descriptor) {
    ChannelTable& table = channelTable();
    std::lock_guard lock(table.mutex);
    table.channels[portId] = descriptor;
}

void KernelNotificationSimulation::detach(std::uint32_t portId) {
    ChannelTable& table = channelTable();
    std::lock_guard lock(table.mutex);
    table.channels.erase(portId);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
