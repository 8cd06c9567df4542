#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "config-plugin/qxapal/protons/testing/DeviceRootsTesting.h"

namespace qxtest {

// One board as the kernel driver shows it.
struct FixtureBoard {
    std::string directory = "board0";
    std::string suffix = "0";
    std::string interfacePath = "/simulated/qx/board0";
    std::uint32_t vendorId = 0x1AB0;
    std::uint32_t deviceId = 0x7C2E;
    std::uint32_t subsystemVendorId = 0x1AB0;
    std::uint32_t subsystemId = 0x74D1;
    std::uint32_t revision = 2;
    std::string slotPath = "0000:05:00.0";
    std::uint32_t bus = 5;
    std::uint32_t deviceNumber = 0;
    std::uint32_t function = 0;
    std::uint32_t linkWidth = 4;
    std::uint32_t maxLinkWidth = 8;
    std::string serialNumber = "01F2A3B4";
    std::uint32_t hardwareRevision = 3;
};

// A temporary interface tree, device directory and device-node directory, in force as the device roots
// while the fixture lives. Each board is a "fgen_velmar\<suffix>" entry with its 13 property files
// (numbers as 4 raw bytes, strings with one byte more, as the driver writes them).
class DeviceTreeFixture {
public:
    DeviceTreeFixture();
    ~DeviceTreeFixture();
    DeviceTreeFixture(const DeviceTreeFixture&) = delete;
    DeviceTreeFixture& operator=(const DeviceTreeFixture&) = delete;

    void addBoard(const FixtureBoard& board, const std::string& interfaceName = "fgen_velmar");
    void removeBoard(const std::string& directory);
    // A property file of a board with exactly these bytes.
    void writeProperty(const std::string& directory, const std::string& group, const std::string& name,
                       const std::string& bytes);

    // Device nodes such as "A\B\rest" in the device-node directory; created and deleted so that inotify
    // reports them.
    void createNode(const std::string& name);
    void deleteNode(const std::string& name);
    void removeNodeDirectory();
    void createNodeDirectory();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path interfaceTree() const { return root_ / "proc"; }
    std::filesystem::path nodeDirectory() const { return root_ / "dev" / "qx"; }

private:
    std::filesystem::path root_;
    qx6634_sae::nQXAPAL000::testing::ScopedDeviceRoots roots_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);
// The 4 raw bytes of a number, and a string with its terminating NUL.
std::string rawUInt32(std::uint32_t value);
std::string rawString(const std::string& text);

}  // namespace qxtest
