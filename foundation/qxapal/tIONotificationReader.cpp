/*
 * Waits on three descriptors at once: the netlink socket, the read end of a wake-up pipe and a
 * local channel for simulated kernel messages. Messages from the socket and the channel pass
 * through the same decoder, whose verdict decides whether waitAndRead delivers the message,
 * records an error or goes on waiting. A stop is one byte in the pipe, so it is remembered even
 * when no thread is waiting yet. The constructor opens the pipe, then the socket, then the
 * channel, which is attached under the port id obtained from the socket.
 */
#include "foundation/qxapal/tIONotificationReader.h"

#include <fcntl.h>
#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#include "foundation/qxapal/KernelNotificationSimulation.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/detail/SystemCalls.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

constexpr int kGenericNetlink = 16;
// SO_RCVBUF takes an int: room for depth + 1 messages must fit in one.
constexpr std::uint64_t kMaxQueueDepth = std::numeric_limits<int>::max() / sizeof(tNotificationMessage) - 1;

// Resetting the descriptor to -1 makes a repeated call harmless and marks the resource as absent
// for the other methods.
void closeIfOpen(int& descriptor) {
    if (descriptor != -1)
        ::close(descriptor);
    descriptor = -1;
}

}  // namespace

tIONotificationReader::tIONotificationReader(std::uint64_t queueDepth, nQXAPALS100::tStatus& status) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        QXAPAL_SET_ERRNO(status, errno);
    } else {
        wakeRead_ = pipe[0];
        wakeWrite_ = pipe[1];
    }
    openSocket(queueDepth, status);
    // Must follow openSocket, which sets the port id used for attaching; after an earlier error no
    // channel is made.
    openSimulatedKernelChannel(status);
}

tIONotificationReader::~tIONotificationReader() {
    // Detaching comes before the close, so the simulation is told to let go of the write end while
    // that descriptor is still valid. simulatedWrite_ is set only just before the attach, so it
    // also tells whether there is anything to detach.
    if (simulatedWrite_ != -1)
        KernelNotificationSimulation::detach(portId_);
    closeIfOpen(simulatedWrite_);
    closeIfOpen(simulatedRead_);
    closeIfOpen(wakeWrite_);
    closeIfOpen(wakeRead_);
    closeIfOpen(socket_);
}

void tIONotificationReader::openSocket(std::uint64_t queueDepth, nQXAPALS100::tStatus& status) {
    if (queueDepth > kMaxQueueDepth) {
        QXAPAL_SET_CODE(status, kErrorInvalidParameter);
        return;
    }
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, kGenericNetlink);
    if (socket_ == -1) {
        QXAPAL_SET_ERRNO(status, errno);
        return;
    }
    // A depth of 9 asks for room for ten messages. The depth check above keeps this product within
    // an int.
    const int wanted = static_cast<int>((queueDepth + 1) * sizeof(tNotificationMessage));
    int size = 0;
    socklen_t sizeLength = sizeof size;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    // The buffer is only ever enlarged: a default that is already big enough stays as it is. The
    // address is bound with port 0, which lets the kernel choose a free port id.
    if (::getsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &size, &sizeLength) != 0 ||
        (size < wanted && ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &wanted, sizeof wanted) != 0) ||
        ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The code is recorded before the socket is closed, because close may change errno.
        QXAPAL_SET_ERRNO(status, errno);
        closeIfOpen(socket_);
        return;
    }
    // Reads back the port id that the kernel chose in bind.
    socklen_t addressLength = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &addressLength) != 0) {
        QXAPAL_SET_ERRNO(status, errno);
        closeIfOpen(socket_);
        return;
    }
    portId_ = address.nl_pid;
}

void tIONotificationReader::openSimulatedKernelChannel(nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return;
    int channel[2];
    // SOCK_SEQPACKET keeps message boundaries, so one recv takes exactly one simulated message, as
    // on the netlink socket.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0) {
        QXAPAL_SET_ERRNO(status, errno);
        return;
    }
    simulatedRead_ = channel[0];
    simulatedWrite_ = channel[1];
    KernelNotificationSimulation::attach(portId_, simulatedWrite_);
}

std::uint64_t tIONotificationReader::waitAndRead(tNotificationKind& kind, std::uint8_t* payload,
                                                 std::uint32_t& payloadLength, nQXAPALS100::tStatus& status,
                                                 std::int32_t timeoutMilliseconds) {
    if (status.isFatal())
        return 0;
    // Fixed once, before the loop, so skipped messages do not extend the wait: with a timeout of
    // 100 ms, a message skipped after 30 ms leaves 70. A negative timeout does not use it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // Messages that are skipped bring the loop back to poll, so that neither a stop nor the timeout can
    // be held up by what other local sockets send.
    for (;;) {
        // poll ignores entries with a negative descriptor.
        pollfd watched[3] = {{socket_, POLLIN, 0}, {wakeRead_, POLLIN, 0}, {simulatedRead_, POLLIN, 0}};
        const int ready =
            ::poll(watched, 3, timeoutMilliseconds < 0 ? -1 : detail::pollMillisecondsUntil(deadline));
        if (ready == -1 && errno == EINTR)
            continue;
        if (ready == -1) {
            QXAPAL_SET_CODE(status, kErrorOsFault);
            return 0;
        }
        if (ready == 0) {
            QXAPAL_SET_CODE(status, kErrorTimeout);
            return 0;
        }
        // Tested before the messages, so a stop wins over notifications that are waiting at the
        // same moment.
        if (watched[1].revents & POLLIN) {
            drainWakeUp(kind, payloadLength);
            return 0;
        }
        tDecodedNotification decoded;
        // When both sources are ready the simulated one is read first; the other message stays
        // queued and the next poll reports it again.
        const tMessageVerdict verdict =
            watched[2].revents & POLLIN ? receiveSimulated(decoded) : receive(decoded, status);
        // A failed receive also answers kSkip, so without this test the loop would poll again and
        // not report the error.
        if (status.isFatal())
            return 0;
        switch (verdict) {
            case tMessageVerdict::kSkip:
                continue;
            case tMessageVerdict::kUnknownKind:
                QXAPAL_SET_CODE(status, kErrorNotSupported);
                return 0;
            case tMessageVerdict::kBadPayload:
                QXAPAL_SET_CODE(status, kErrorCommunication);
                return 0;
            case tMessageVerdict::kTaken:
                break;
        }
        kind = decoded.kind;
        // Copies only the decoded length; the rest of the caller's buffer keeps its old bytes.
        std::memcpy(payload, decoded.payload, decoded.payloadLength);
        payloadLength = decoded.payloadLength;
        return decoded.context;
    }
}

tMessageVerdict tIONotificationReader::receive(tDecodedNotification& decoded, nQXAPALS100::tStatus& status) {
    sockaddr_nl sender{};
    iovec buffer{&message_, sizeof message_};
    msghdr header{};
    header.msg_name = &sender;
    header.msg_namelen = sizeof sender;
    header.msg_iov = &buffer;
    header.msg_iovlen = 1;
    // Cleared so that a short message cannot be completed by bytes left from the previous one.
    message_ = {};
    // MSG_DONTWAIT keeps this from blocking when nothing is there after all, which would hold up a
    // stop or the timeout.
    const ssize_t received =
        detail::retryingAfterSignal([&] { return ::recvmsg(socket_, &header, MSG_DONTWAIT); });
    if (received == -1) {
        // An empty queue is no error: the caller just polls again.
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            QXAPAL_SET_CODE(status, kErrorCommunication);
        return tMessageVerdict::kSkip;
    }
    return decodeNotification(message_, static_cast<std::size_t>(received), sender.nl_pid, decoded);
}

tMessageVerdict tIONotificationReader::receiveSimulated(tDecodedNotification& decoded) {
    message_ = {};
    const ssize_t received = detail::retryingAfterSignal(
        [&] { return ::recv(simulatedRead_, &message_, sizeof message_, MSG_DONTWAIT); });
    if (received <= 0)
        return tMessageVerdict::kSkip;
    // The decoder gets port 0 as the sender, the port id of the kernel in netlink.
    constexpr std::uint32_t kKernelPort = 0;
    return decodeNotification(message_, static_cast<std::size_t>(received), kKernelPort, decoded);
}

void tIONotificationReader::drainWakeUp(tNotificationKind& kind, std::uint32_t& payloadLength) {
    char byte;
    // Takes a single byte, so two stops made before a wait end two calls of waitAndRead.
    detail::retryingAfterSignal([&] { return ::read(wakeRead_, &byte, 1); });
    payloadLength = 0;
    kind = tNotificationKind::kStopped;
}

void tIONotificationReader::stop(nQXAPALS100::tStatus& status) {
    const char byte = 0;
    if (detail::retryingAfterSignal([&] { return ::write(wakeWrite_, &byte, 1); }) != 1)
        QXAPAL_SET_CODE(status, kErrorCommunication);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
