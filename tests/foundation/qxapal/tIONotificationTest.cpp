/*
 * Checks how notifications reach a reader over netlink: which messages are accepted, how a wait
 * ends by message, timeout or stop, and how a tDemotionNotification registers with a driver and
 * acknowledges. Messages start as the valid one of driverMessage, which a test may then spoil, and
 * arrive through a second socket or the simulated kernel. Registration runs against a simulated
 * device that records requests. A registration carries the notification's key in its context
 * field, and waitAndRead returns the context field of the message it took.
 */
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <thread>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxapal/KernelNotificationSimulation.h"
#include "foundation/qxapal/NotificationMessage.h"
#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "foundation/qxapal/tIONotification.h"
#include "foundation/qxapal/tIONotificationReader.h"
#include "tests/foundation/qxapal/RecordingDevice.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

using nQXAPALS100::tStatus;

// Builds a message that passes the checks when kind and payloadLength do; fields not set here are
// zero. The context and first payload byte are values that a test can recognise after decoding.
tNotificationMessage driverMessage(std::uint16_t kind, std::uint32_t payloadLength) {
    tNotificationMessage message{};
    message.length = sizeof message;
    message.type = 0x20;
    message.kind = kind;
    message.context = 0x1122334455667788;
    message.payloadLength = payloadLength;
    message.payload[0] = 0xAB;
    return message;
}

TEST(NotificationMessageTest, OnlyWellFormedMessagesOfTheKernelAreTaken) {
    struct Case {
        const char* what;
        tNotificationMessage message;
        std::size_t received;
        std::uint32_t sourcePort;
        tMessageVerdict verdict;
    };
    tNotificationMessage control = driverMessage(1, 4);
    // Netlink keeps types below 16 for its own control messages, so this is not a driver's
    // message, whatever else it holds.
    control.type = 2;
    tNotificationMessage overlong = driverMessage(1, 4);
    // Claims 80 bytes where 72 arrive, so trusting the field would mean reading past the received
    // data.
    overlong.length = 80;
    tNotificationMessage shortLength = driverMessage(1, 4);
    // One byte less than the 16 of a netlink header.
    shortLength.length = 15;
    const Case cases[] = {
        {"kind 1", driverMessage(1, 4), 72, 0, tMessageVerdict::kTaken},
        {"forged by a local process", driverMessage(1, 4), 72, 4242, tMessageVerdict::kSkip},
        {"netlink control message", control, 72, 0, tMessageVerdict::kSkip},
        {"fewer than 16 bytes", driverMessage(1, 4), 15, 0, tMessageVerdict::kSkip},
        {"length beyond what arrived", overlong, 72, 0, tMessageVerdict::kSkip},
        {"length below the header", shortLength, 72, 0, tMessageVerdict::kSkip},
        {"unknown kind", driverMessage(3, 4), 72, 0, tMessageVerdict::kUnknownKind},
        {"payload above 32 bytes", driverMessage(2, 33), 72, 0, tMessageVerdict::kBadPayload},
    };
    for (const Case& c : cases) {
        tDecodedNotification decoded;
        EXPECT_EQ(decodeNotification(c.message, c.received, c.sourcePort, decoded), c.verdict) << c.what;
    }
    tDecodedNotification decoded;
    // 32 is the largest payload accepted, the neighbour of the 33 refused above.
    const tNotificationMessage second = driverMessage(2, 32);
    ASSERT_EQ(decodeNotification(second, 72, 0, decoded), tMessageVerdict::kTaken);
    EXPECT_EQ(decoded.kind, tNotificationKind::kSecond);
    EXPECT_EQ(decoded.context, 0x1122334455667788u);
    EXPECT_EQ(decoded.payloadLength, 32u);
    EXPECT_EQ(decoded.payload[0], 0xAB);
}

class NotificationReaderTest : public ::testing::Test {
protected:
    tStatus status;
    // Must stay below status, which the constructor writes to: members are built in the order they
    // are declared.
    tIONotificationReader reader{4, status};
    tNotificationKind kind = tNotificationKind::kFirst;
    std::uint8_t payload[tNotificationMessage::kMaxPayload] = {};
    // More than the largest payload of 32, so no message can set it and a test can tell whether
    // the reader wrote the length at all.
    std::uint32_t length = 99;

    void SetUp() override {
        // Port 0 is the kernel's own address in netlink, so it can never be a reader's.
        ASSERT_EQ(status.code, 0);
        ASSERT_NE(reader.portId(), 0u);
    }
};

TEST_F(NotificationReaderTest, StopWakesTheReader) {
    std::thread stopper([this] {
        tStatus stopStatus;
        // May run before the wait begins or during it; the stop must be seen in either order, or
        // the endless wait would hang the test.
        reader.stop(stopStatus);
        EXPECT_EQ(stopStatus.code, 0);
    });
    EXPECT_EQ(reader.waitAndRead(kind, payload, length, status, tIONotificationReader::kWaitForever), 0u);
    stopper.join();
    // A stop returns 0 without an error, and a timeout returns 0 too, so a caller must look at the
    // status and the kind before using the context.
    EXPECT_EQ(kind, tNotificationKind::kStopped);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(status.code, 0);
}

TEST_F(NotificationReaderTest, NothingToReadTimesOut) {
    EXPECT_EQ(reader.waitAndRead(kind, payload, length, status, 10), 0u);
    EXPECT_EQ(status.code, -52007);

    // A status holding an error reads nothing, not even a pending stop.
    reader.stop(status);
    EXPECT_EQ(reader.waitAndRead(kind, payload, length, status, 0), 0u);
    // Still the fixture's value: neither the timeout nor the refused read wrote the length.
    EXPECT_EQ(length, 99u);
}

TEST_F(NotificationReaderTest, AMessageForgedByALocalProcessIsIgnored) {
    const int forger = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, 16);
    ASSERT_NE(forger, -1);
    // The port is left at 0, which asks the kernel to choose one. The forger's messages then carry
    // a port other than 0, which tells them from the kernel's.
    sockaddr_nl self{};
    self.nl_family = AF_NETLINK;
    ASSERT_EQ(::bind(forger, reinterpret_cast<sockaddr*>(&self), sizeof self), 0);
    sockaddr_nl target{};
    target.nl_family = AF_NETLINK;
    target.nl_pid = reader.portId();
    const tNotificationMessage forged = driverMessage(1, 4);
    const ssize_t sent =
        ::sendto(forger, &forged, sizeof forged, 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    if (sent == -1 && errno == EPERM) {
        ::close(forger);
        GTEST_SKIP() << "the system lets only a process with CAP_NET_ADMIN send a netlink message to another "
                        "port (sendto: EPERM), so no forged message can be sent; run as root to check it";
    }
    ASSERT_EQ(sent, static_cast<ssize_t>(sizeof forged));

    // The forged message is dropped and the wait goes on, so the result is the same as if nothing
    // had come.
    EXPECT_EQ(reader.waitAndRead(kind, payload, length, status, 20), 0u);
    EXPECT_EQ(status.code, -52007);

    // The forged message is gone, and a stop is still seen.
    tStatus afterwards;
    ::sendto(forger, &forged, sizeof forged, 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    // The second forged message was sent before this stop, so one call has to pass over it and
    // still report the stop. It uses afterwards because status holds the timeout.
    reader.stop(afterwards);
    EXPECT_EQ(reader.waitAndRead(kind, payload, length, afterwards, 1000), 0u);
    EXPECT_EQ(kind, tNotificationKind::kStopped);
    EXPECT_EQ(afterwards.code, 0);
    ::close(forger);
}

TEST_F(NotificationReaderTest, AMessageOfASimulatedKernelDriverCountsAsTheKernels) {
    ASSERT_TRUE(KernelNotificationSimulation::deliver(reader.portId(), driverMessage(2, 4)));
    EXPECT_EQ(reader.waitAndRead(kind, payload, length, status, 1000), 0x1122334455667788u);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(kind, tNotificationKind::kSecond);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(payload[0], 0xAB);

    // What the kernel would not send is not taken from a simulation either.
    tNotificationMessage control = driverMessage(1, 4);
    // Again a control type. deliver returns true because the port has a reader; the reader itself
    // then drops the message, and the wait times out.
    control.type = 3;
    ASSERT_TRUE(KernelNotificationSimulation::deliver(reader.portId(), control));
    EXPECT_EQ(reader.waitAndRead(kind, payload, length, status, 20), 0u);
    EXPECT_EQ(status.code, -52007);
}

TEST(KernelNotificationSimulationTest, APortWithoutAReaderReceivesNothing) {
    std::uint32_t port = 0;
    {
        tStatus status;
        tIONotificationReader reader{1, status};
        // Kept beyond the block, whose end destroys the reader and with it the port's
        // registration.
        port = reader.portId();
    }
    tNotificationMessage message{};
    EXPECT_FALSE(KernelNotificationSimulation::deliver(port, message));
}

// The receive buffer of depth + 1 messages of 72 bytes must fit SO_RCVBUF's int.
TEST(NotificationReaderConstructionTest, AQueueDepthWhoseBufferDoesNotFitIsRefused) {
    const std::int32_t invalidParameter = -52005;
    // 0x7FFFFFFF / 72 is 29826161. One message more makes 29826162 * 72 = 2147483664, above the
    // limit of 2147483647; a depth one lower needs 2147483592 and fits. The first two depths catch
    // a sum cut to 32 bits: 0x100000000 would become 0, and so would 0xFFFFFFFF + 1.
    for (const auto& [depth, code] : {std::pair<std::uint64_t, std::int32_t>{0x100000000, invalidParameter},
                                      {0xFFFFFFFF, invalidParameter},
                                      {0x7FFFFFFF / 72, invalidParameter},
                                      {0x7FFFFFFF / 72 - 1, 0}}) {
        tStatus status;
        tIONotificationReader reader(depth, status);
        EXPECT_EQ(status.code, code) << depth;
        // A refused reader has port id 0.
        EXPECT_EQ(reader.portId() != 0, code == 0) << depth;
    }
}

// Keeps the registration records as they were at the time of each request.
class RegistrationDevice : public testing::RecordingDevice {
public:
    // For this one request the argument is the address of a record, copied now because it need not
    // outlive the call. An acknowledgement passes the cookie itself as a number, so the request
    // number must be tested before the argument is used as a pointer.
    int requestWithArgument(std::uint32_t number, std::uintptr_t argument) override {
        if (number == kRegisterNotificationRequest)
            registrations.push_back(*reinterpret_cast<const tNotificationRegistration*>(argument));
        return RecordingDevice::requestWithArgument(number, argument);
    }
    std::vector<tNotificationRegistration> registrations;
};

class DemotionNotificationTest : public ::testing::Test {
protected:
    std::shared_ptr<RegistrationDevice> device = std::make_shared<RegistrationDevice>();
    ScopedSimulationRoot root{"/qx-simulated/routing", std::make_shared<testing::SingleDeviceRoot>(device)};
    tStatus status;
    tIONotificationReader reader{1, status};
    tDeviceInterfaceProxy proxy;
    // Declared last and so destroyed first, while the reader and proxy it was registered with
    // still exist.
    tDemotionNotification notification;

    void SetUp() override { proxy.open("/qx-simulated/routing/0", status); }
};

TEST_F(DemotionNotificationTest, RegistrationNamesTheKeyThePortAndTheCookie) {
    notification.registerWithDriver(reader, proxy, 0x55, status);
    ASSERT_EQ(status.code, 0);
    EXPECT_TRUE(notification.isRegistered());
    ASSERT_EQ(device->registrations.size(), 1u);
    EXPECT_EQ(device->registrations[0].context, notification.key());
    // The driver gets a key and not the object's address.
    EXPECT_NE(device->registrations[0].context, reinterpret_cast<std::uintptr_t>(&notification));
    EXPECT_EQ(device->registrations[0].portId, reader.portId());
    EXPECT_EQ(device->registrations[0].cookie, 0x55u);

    notification.acknowledge();
    EXPECT_FALSE(notification.isRegistered());
    ASSERT_EQ(device->arguments.size(), 2u);
    EXPECT_EQ(device->arguments[1],
              (std::pair<std::uint32_t, std::uintptr_t>{kAcknowledgeNotificationRequest, 0x55}));
    // The first acknowledgement ended the registration, so the repeated one sends nothing and the
    // count stays at 2.
    notification.acknowledge();
    EXPECT_EQ(device->arguments.size(), 2u);
}

TEST_F(DemotionNotificationTest, ARefusedRegistrationIsAnOsFault) {
    device->error = EINVAL;
    notification.registerWithDriver(reader, proxy, 1, status);
    // The general table would turn EINVAL into -52005, but a refused registration is reported as
    // -52008 whatever the errno says in that table.
    EXPECT_EQ(status.code, -52008);
    EXPECT_FALSE(notification.isRegistered());
}

TEST_F(DemotionNotificationTest, AcknowledgingAfterTheDeviceClosedSendsNothing) {
    notification.registerWithDriver(reader, proxy, 7, status);
    proxy.close();
    notification.acknowledge();
    // The registration ends although no acknowledgement could be sent; the one recorded argument
    // is that of the registration itself.
    EXPECT_FALSE(notification.isRegistered());
    EXPECT_EQ(device->arguments.size(), 1u);
}

TEST_F(DemotionNotificationTest, AReaderThreadThatSeesTheCookieSeesTheProxy) {
    std::thread readerThread([this] {
        // The cookie is the signal: registerWithDriver has to store the proxy before it publishes
        // the cookie, or this thread could leave the loop and still find the old proxy.
        while (notification.cookie() != 0x55)
            std::this_thread::yield();
        EXPECT_EQ(notification.proxy(), &proxy);
    });
    notification.registerWithDriver(reader, proxy, 0x55, status);
    readerThread.join();
    EXPECT_EQ(status.code, 0);
}

TEST(tIONotificationTest, KeysAreUniqueAndNeverZero) {
    std::set<std::uint64_t> keys;
    for (int i = 0; i < 3; ++i) {
        // Destroyed before the next one is built, which may then get the same address; the keys
        // must differ even so.
        tDemotionNotification notification;
        EXPECT_NE(notification.key(), 0u);
        keys.insert(notification.key());
    }
    EXPECT_EQ(keys.size(), 3u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
