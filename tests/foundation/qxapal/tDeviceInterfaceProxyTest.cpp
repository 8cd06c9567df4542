/*
 * Checks how tDeviceInterfaceProxy opens paths, sends requests, reads, writes and maps memory, and
 * how failures turn into platform codes in a status. Some tests use real files such as /dev/null
 * and look into /proc/self to see which descriptors and mappings the process holds. Others
 * register a simulation root, so that an open below it reaches a RecordingDevice with scripted
 * answers. A status that holds an error makes later proxy operations do nothing, which is why
 * tests that provoke several failures take a fresh one for each.
 */
#include "foundation/qxapal/tDeviceInterfaceProxy.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxapal/Memory.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"
#include "tests/foundation/qxapal/RecordingDevice.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

using nQXAPALS100::tStatus;
using testing::RecordingDevice;
using testing::SingleDeviceRoot;

// Must not exist on the machine: one test opens a path below it after the root is removed and
// expects the real open to fail.
constexpr char kRoot[] = "/qx-simulated/devices";
constexpr std::uint32_t kReadRequest = 0x8020012D;

// The iteration itself holds a descriptor on the folder, which is counted too. That extra is the
// same in each call, so only differences between two counts mean something.
std::size_t openDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// The permissions and offset of the mapping that starts at `address`, as the kernel lists them.
std::string mappingLine(const void* address) {
    std::ifstream maps("/proc/self/maps");
    std::ostringstream start;
    // The dash ends the start address, so that 7f10 does not match a line that begins with 7f1000.
    start << std::hex << reinterpret_cast<std::uintptr_t>(address) << '-';
    for (std::string line; std::getline(maps, line);) {
        if (line.starts_with(start.str()))
            return line;
    }
    // No line starts at the address; the window test reads this empty string as proof that the
    // pages are unmapped.
    return {};
}

TEST(ErrnoTableTest, EveryEntryOfTheTable) {
    const std::pair<int, std::int64_t> exceptions[] = {
        {0, 0},        {1, -52026},   {2, -52006},   {3, -52006},   {4, -52025},   {5, -52024},
        {6, -52006},   {9, -52006},   {12, -52000},  {13, -52026},  {16, -52031},  {17, -52013},
        {19, -52006},  {22, -52005},  {23, -52000},  {24, -52000},  {25, -52002},  {28, -52012},
        {30, -52026},  {32, -52024},  {35, -52015},  {37, -52015},  {43, -52020},  {74, -52024},
        {75, -52012},  {95, -52002},  {98, -52013},  {103, -52023}, {104, -52025}, {105, -52019},
        {110, -52007}, {114, -52011}, {115, -52011}, {130, -52014},
    };
    // Filled with the default code first, so the loop also checks the errnos not listed above: 14,
    // for example, must give -52008.
    std::int64_t expected[131];
    std::fill(std::begin(expected), std::end(expected), -52008);
    for (const auto& [error, code] : exceptions)
        expected[error] = code;
    for (int error = 0; error < 131; ++error)
        EXPECT_EQ(platformCodeForErrno(error), expected[error]) << error;
    // One step outside the table at either end must give the default code too, not read past it.
    EXPECT_EQ(platformCodeForErrno(131), -52008);
    EXPECT_EQ(platformCodeForErrno(-1), -52008);
}

TEST(AllocateTest, ZeroBytesIsAValidArrayAndAFailedStatusAllocatesNothing) {
    tStatus status;
    // Even an array of no bytes belongs to the caller, who must free it with delete[].
    std::uint8_t* bytes = allocate(0, status);
    EXPECT_NE(bytes, nullptr);
    EXPECT_EQ(status.code, 0);
    delete[] bytes;

    tStatus failed;
    failed.code = -1;
    EXPECT_EQ(allocate(16, failed), nullptr);
    EXPECT_EQ(failed.code, -1);
}

TEST(tDeviceInterfaceProxyTest, IoctlOnDevNullRecordsNotSupportedAtTheProxy) {
    tDeviceInterfaceProxy proxy;
    tStatus status;
    ASSERT_GE(proxy.open("/dev/null", status), 0);
    ASSERT_TRUE(proxy.isOpen());
    std::uint32_t in = 7;
    std::uint32_t out = 0;
    // The null device knows no such request and answers ENOTTY, errno 25, which the table turns
    // into -52002.
    EXPECT_EQ(proxy.ioctl(kReadRequest, &in, sizeof in, &out, sizeof out, status), 0u);
    EXPECT_EQ(status.code, -52002);
    EXPECT_STREQ(status.component, "qx6634qxf");
    // The recorded place is in the proxy's own source, not in the caller's.
    EXPECT_NE(std::string(status.file).find("tDeviceInterfaceProxy"), std::string::npos);
    EXPECT_GT(status.line, 0);
}

TEST(tDeviceInterfaceProxyTest, FailedOpenLeavesTheProxyClosed) {
    tDeviceInterfaceProxy proxy;
    tStatus status;
    EXPECT_EQ(proxy.open(std::string("/nonexistent/qx-device"), status), -1);
    EXPECT_EQ(status.code, -52006);
    EXPECT_FALSE(proxy.isOpen());
    // Closing a proxy that holds nothing counts as success.
    EXPECT_EQ(proxy.close(), 0);

    // A request on the closed proxy reaches descriptor -1 (EBADF).
    tStatus later;
    // Needs its own status: the first one holds an error and would stop the request before it
    // reached a descriptor. ENOENT and EBADF share the code -52006, so the number alone would not
    // tell them apart.
    proxy.ioctl(kReadRequest, nullptr, 0, nullptr, 0, later);
    EXPECT_EQ(later.code, -52006);
}

TEST(tDeviceInterfaceProxyTest, ReopeningClosesThePreviousFileAndCloseIsIdempotent) {
    tDeviceInterfaceProxy proxy;
    tStatus status;
    proxy.open("/dev/null", status);
    const std::size_t withOne = openDescriptorCount();
    proxy.open("/dev/zero", status);
    // An unchanged count shows that the second open gave up the first descriptor; a leak would
    // make it withOne + 1.
    EXPECT_EQ(openDescriptorCount(), withOne);
    EXPECT_EQ(proxy.close(), 0);
    EXPECT_FALSE(proxy.isOpen());
    EXPECT_EQ(proxy.close(), 0);
    EXPECT_EQ(openDescriptorCount(), withOne - 1);
    EXPECT_EQ(status.code, 0);
}

TEST(tDeviceInterfaceProxyTest, ReadAndWriteReturnTheCounts) {
    tDeviceInterfaceProxy proxy;
    tStatus status;
    proxy.open("/dev/zero", status);
    // Filled with ones, so a zero in the last byte shows that the read wrote up to the end.
    char buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(proxy.read(buffer, sizeof buffer, status), 8);
    EXPECT_EQ(buffer[7], 0);
    EXPECT_EQ(proxy.write("abc", 3, status), 3);
    EXPECT_EQ(status.code, 0);
}

TEST(tDeviceInterfaceProxyTest, MapWindowMapsPagesAtTheWindowOffsetReadOnlyUnlessAsked) {
    tDeviceInterfaceProxy proxy;
    tStatus status;
    proxy.open("/dev/zero", status);
    const long page = ::sysconf(_SC_PAGESIZE);
    struct Case {
        std::uint32_t index;
        std::uint32_t access;
        const char* permissions;
        long offset;
    };
    // Only the low 16 bits of the index count.
    for (const Case& c : {Case{3, 0, "r--s", 3 * page}, Case{0x10002, kWindowReadWrite, "rw-s", 2 * page}}) {
        tMemoryWindow window;
        // The offset is the index times the page size. 0x10002 is cut to 2, so with pages of 4096
        // bytes the mapping starts at 8192, which the kernel lists as 2000 in hex.
        void* address = proxy.mapWindow(c.index, static_cast<std::uint64_t>(page), c.access, window, status);
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(window.address, address);
        EXPECT_EQ(window.length, static_cast<std::uint64_t>(page));
        std::istringstream line(mappingLine(address));
        std::string range, permissions;
        std::string offset;
        line >> range >> permissions >> offset;
        EXPECT_EQ(permissions, c.permissions);
        EXPECT_EQ(std::stol(offset, nullptr, 16), c.offset);
        proxy.unmapWindow(window);
        EXPECT_EQ(window.address, nullptr);
        EXPECT_TRUE(mappingLine(address).empty());
        // The window was cleared by the first call, so repeating it must find nothing to unmap.
        proxy.unmapWindow(window);
    }
    EXPECT_EQ(status.code, 0);
}

TEST(tDeviceInterfaceProxyTest, FailedMapClearsTheWindow) {
    tDeviceInterfaceProxy proxy;
    tStatus status;
    proxy.open("/dev/null", status);
    // A made-up address that was never mapped. A failed map has to clear it, or a later
    // unmapWindow would act on memory the window does not own.
    tMemoryWindow window{reinterpret_cast<void*>(0x1000), 5};
    EXPECT_EQ(proxy.mapWindow(0, 4096, 0, window, status), nullptr);
    EXPECT_EQ(window.address, nullptr);
    EXPECT_EQ(status.code, -52006);  // ENODEV
}

// Opens a proxy on a simulated device before each test. Members are destroyed in reverse order, so
// the proxy goes while its root is still registered, and the root before the handler and device it
// leads to.
class SimulatedProxyTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::shared_ptr<SingleDeviceRoot> handler = std::make_shared<SingleDeviceRoot>(device);
    ScopedSimulationRoot root{kRoot, handler};
    tDeviceInterfaceProxy proxy;
    tStatus status;

    void SetUp() override { ASSERT_GE(proxy.open(std::string(kRoot) + "/board0", status), 0); }
};

TEST_F(SimulatedProxyTest, TheDeviceReceivesTheDecodedDescriptorAndItsBlocks) {
    ASSERT_TRUE(proxy.isOpen());
    EXPECT_EQ(handler->opened, std::vector<std::string>{std::string(kRoot) + "/board0"});
    const std::uint8_t input[3] = {1, 2, 3};
    std::uint8_t output[5] = {};
    // Wider than the 32 bits that ioctl returns: of 0x100000007 only the low half, 7, comes back.
    device->result = 0x100000007;
    EXPECT_EQ(proxy.ioctl(kReadRequest, input, sizeof input, output, sizeof output, status), 7u);
    ASSERT_EQ(device->requests.size(), 1u);
    EXPECT_EQ(device->requests[0].number, kReadRequest);
    EXPECT_EQ(device->requests[0].input, (std::vector<std::byte>{std::byte{1}, std::byte{2}, std::byte{3}}));
    EXPECT_EQ(device->requests[0].outputSize, 5u);
    // The recording device fills its output with 0x5A, so the last byte shows that the whole block
    // reached the caller.
    EXPECT_EQ(output[4], 0x5A);
    EXPECT_EQ(status.code, 0);
}

TEST_F(SimulatedProxyTest, ErrorsOfTheDeviceAreRecordedAsErrnoWithoutRetry) {
    for (const auto& [error, code] :
         {std::pair{EINVAL, -52005}, {ENOTTY, -52002}, {EINTR, -52025}, {131, -52008}}) {
        // A fresh status for each error, since the first one recorded would keep the later
        // requests from being sent.
        tStatus local;
        device->error = error;
        proxy.ioctl(kReadRequest, nullptr, 0, nullptr, 0, local);
        EXPECT_EQ(local.code, code) << error;
    }
    // Four errors, four requests: not even EINTR made the proxy ask again.
    EXPECT_EQ(device->requests.size(), 4u);
}

TEST_F(SimulatedProxyTest, AStatusHoldingAnErrorSendsNothing) {
    status.code = -1;
    char buffer[4];
    tMemoryWindow window;
    EXPECT_EQ(proxy.ioctl(kReadRequest, nullptr, 0, nullptr, 0, status), 0u);
    EXPECT_EQ(proxy.read(buffer, sizeof buffer, status), 0);
    EXPECT_EQ(proxy.write(buffer, sizeof buffer, status), 0);
    EXPECT_EQ(proxy.mapWindow(0, 4096, 0, window, status), nullptr);
    // The returned zeros could also come from a device, so the empty records are what proves that
    // nothing was sent.
    EXPECT_TRUE(device->requests.empty());
    EXPECT_TRUE(device->written.empty());
    EXPECT_EQ(status.code, -1);
}

TEST_F(SimulatedProxyTest, ABlockWithoutAddressIsABadAddress) {
    // A size of 4 with a null address is refused before the device is asked, while null with size
    // 0 is accepted in other tests. EFAULT is errno 14, which has no entry of its own in the table
    // and so gets -52008.
    proxy.ioctl(kReadRequest, nullptr, 4, nullptr, 0, status);
    EXPECT_EQ(status.code, -52008);  // EFAULT
    EXPECT_TRUE(device->requests.empty());
}

TEST_F(SimulatedProxyTest, RequestsWithoutDescriptorPassTheirArgument) {
    EXPECT_EQ(proxy.requestWithArgument(0xFF01, 42), 0);
    ASSERT_EQ(device->arguments.size(), 1u);
    EXPECT_EQ(device->arguments[0], (std::pair<std::uint32_t, std::uintptr_t>{0xFF01, 42}));
    device->error = EBADF;
    // This call takes no status: failure is -1 with the device's error in errno, which must be
    // read before another call can change it.
    EXPECT_EQ(proxy.requestWithArgument(0xFF01, 42), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(SimulatedProxyTest, ReadWriteAndWindowsReachTheDevice) {
    char buffer[4] = {};
    EXPECT_EQ(proxy.read(buffer, sizeof buffer, status), 4);
    EXPECT_EQ(buffer[3], 0x33);
    EXPECT_EQ(proxy.write("xy", 2, status), 2);
    EXPECT_EQ(device->written.size(), 2u);
    tMemoryWindow window;
    // RecordingDevice does not override windowSource, so the refusal is the interface's default
    // answer.
    EXPECT_EQ(proxy.mapWindow(1, 4096, 0, window, status), nullptr);  // the device has no windows
    EXPECT_EQ(status.code, -52006);
}

TEST_F(SimulatedProxyTest, WindowsAreMappedFromTheFileTheDeviceNames) {
    struct WindowedDevice : RecordingDevice {
        // Memory behind a descriptor, so that the proxy can map it and the test can read it as a
        // file. The device owns the descriptor and closes it when destroyed.
        int memory = ::memfd_create("qx-window", MFD_CLOEXEC);
        std::uint16_t askedIndex = 0xFFFF;
        ~WindowedDevice() override { ::close(memory); }
        int windowSource(std::uint16_t index, std::uint64_t length, SimulatedWindowSource& source) override {
            askedIndex = index;
            // The file starts empty and has to grow to the window's length first, as touching a
            // mapped page beyond its end would raise SIGBUS.
            if (::ftruncate(memory, static_cast<off_t>(length)) != 0)
                return errno;
            source.descriptor = memory;
            return 0;
        }
    };
    auto windowed = std::make_shared<WindowedDevice>();
    ScopedSimulationRoot boards("/qx-simulated/windowed", std::make_shared<SingleDeviceRoot>(windowed));
    tDeviceInterfaceProxy board;
    board.open("/qx-simulated/windowed/0", status);
    tMemoryWindow window;
    auto* registers =
        static_cast<std::uint32_t*>(board.mapWindow(0x30005, 4096, kWindowReadWrite, window, status));
    ASSERT_NE(registers, nullptr);
    // Of 0x30005 the device is asked only for the low 16 bits, 5.
    EXPECT_EQ(windowed->askedIndex, 5);
    // Element 1 lies 4 bytes in, the offset that pread uses below. Finding the value there shows
    // that the mapping shares the file's memory and is no private copy.
    registers[1] = 0xCAFE;
    std::uint32_t stored = 0;
    ASSERT_EQ(::pread(windowed->memory, &stored, sizeof stored, 4), static_cast<ssize_t>(sizeof stored));
    EXPECT_EQ(stored, 0xCAFEu);
    board.unmapWindow(window);
    EXPECT_EQ(status.code, 0);
}

TEST(DeviceSimulationTest, TheLongestCoveringRootServesAPath) {
    auto outer = std::make_shared<SingleDeviceRoot>(std::make_shared<RecordingDevice>());
    auto inner = std::make_shared<SingleDeviceRoot>(std::make_shared<RecordingDevice>());
    // Registered with a slash at the end and the inner one without; both forms must cover the
    // paths below them.
    ScopedSimulationRoot outerRoot("/qx-simulated/", outer);
    ScopedSimulationRoot innerRoot("/qx-simulated/inner", inner);
    EXPECT_EQ(DeviceSimulation::handlerFor("/qx-simulated/inner/x"), inner);
    EXPECT_EQ(DeviceSimulation::handlerFor("/qx-simulated/inner"), inner);
    // Starts with the text of the inner root but is not below it, since a root matches whole path
    // parts only. The outer root still covers it.
    EXPECT_EQ(DeviceSimulation::handlerFor("/qx-simulated/innerx"), outer);
    EXPECT_EQ(DeviceSimulation::handlerFor("/qx-simulatedx"), nullptr);
    EXPECT_EQ(DeviceSimulation::handlerFor("/dev/null"), nullptr);
    EXPECT_EQ(DeviceSimulation::handlerFor(nullptr), nullptr);
}

TEST(DeviceSimulationTest, ARefusedOpenIsRecordedAndARemovedRootOpensRealPathsAgain) {
    auto handler = std::make_shared<SingleDeviceRoot>(std::make_shared<RecordingDevice>());
    handler->openError = ENOENT;
    tDeviceInterfaceProxy proxy;
    {
        // The inner block ends the root's life, so the second open of the same path goes to the
        // real file system.
        ScopedSimulationRoot root(kRoot, handler);
        tStatus status;
        EXPECT_EQ(proxy.open(std::string(kRoot) + "/missing", status), -1);
        EXPECT_EQ(status.code, -52006);
        EXPECT_FALSE(proxy.isOpen());
    }
    tStatus status;
    proxy.open(std::string(kRoot) + "/missing", status);
    EXPECT_EQ(status.code, -52006);
    // Both opens fail with the same code, so only this count shows that the second did not reach
    // the handler.
    EXPECT_EQ(handler->opened.size(), 1u);
}

TEST(DeviceSimulationTest, AnOpenThatGivesNoDeviceOrAnErrorFailsAndHoldsNothing) {
    // Can answer a device and an error together, which SingleDeviceRoot cannot: that one gives
    // null whenever its error is set.
    struct ScriptedRoot : SimulatedDeviceRootInterface {
        std::shared_ptr<SimulatedDeviceInterface> device;
        int error = 0;
        std::shared_ptr<SimulatedDeviceInterface> open(const std::string&, int& openError) override {
            openError = error;
            return device;
        }
    };
    struct Case {
        bool answersDevice;
        int error;
        int expectedErrno;
    };
    const std::size_t descriptorsBefore = openDescriptorCount();
    // No device without an error becomes ENODEV. An error beside a device wins, and the device is
    // not kept.
    for (const Case& c : {Case{false, 0, ENODEV}, Case{true, EACCES, EACCES}}) {
        auto handler = std::make_shared<ScriptedRoot>();
        handler->device = c.answersDevice ? std::make_shared<RecordingDevice>() : nullptr;
        handler->error = c.error;
        ScopedSimulationRoot root(kRoot, handler);
        tDeviceInterfaceProxy proxy;
        tStatus status;
        EXPECT_EQ(proxy.open(std::string(kRoot) + "/0", status), -1) << c.error;
        // By the table, ENODEV (19) gives -52006 and EACCES (13) gives -52026.
        EXPECT_EQ(status.code, platformCodeForErrno(c.expectedErrno)) << c.error;
        EXPECT_FALSE(proxy.isOpen());
        // Counted while the proxy still exists, so the failed open itself must have left no
        // descriptor behind, not just the destructor.
        EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
