/*
 * Builds a throwaway directory tree on disk that stands in for the device files of a driver. The
 * constructor makes a unique root with proc, dev and dev/qx under it and hands the three paths to
 * roots_; the destructor deletes the tree. Boards live under proc as directories of small binary
 * files, and device nodes are empty files in dev/qx. A board has to be added before its properties
 * can be rewritten.
 */
#include "tests/config-plugin/support/DeviceTreeFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qxtest {
namespace {

std::filesystem::path makeTemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-devtree-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer, and pattern then holds the name of the new directory.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

qx6634_sae::nQXAPAL000::DeviceRoots rootsUnder(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "proc");
    std::filesystem::create_directories(root / "dev" / "qx");
    return {(root / "proc").string(), (root / "dev").string(), (root / "dev" / "qx").string()};
}

}  // namespace

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file, so a reader sees the bytes once the call returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    // Stream-buffer iterators keep whitespace and NUL bytes; a file that can't be opened reads as
    // an empty string.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string rawUInt32(std::uint32_t value) {
    std::string bytes(sizeof value, '\0');
    // Copies in the byte order of the host: 5 becomes 05 00 00 00 on a little-endian machine.
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

std::string rawString(const std::string& text) {
    // The NUL is appended as a counted string because a "\0" literal would add nothing.
    // "0000:05:00.0" has 12 characters and gives 13 bytes.
    return text + std::string(1, '\0');
}

// root_ is declared before roots_ in the class, so the directory exists when rootsUnder reads it.
DeviceTreeFixture::DeviceTreeFixture() : root_(makeTemporaryRoot()), roots_(rootsUnder(root_)) {}

DeviceTreeFixture::~DeviceTreeFixture() {
    std::error_code ignored;
    // The error_code overload reports a filesystem error instead of throwing, since an exception
    // leaving a destructor would end the test program.
    std::filesystem::remove_all(root_, ignored);
}

void DeviceTreeFixture::addBoard(const FixtureBoard& board, const std::string& interfaceName) {
    const std::filesystem::path device = interfaceTree() / board.directory;
    // A backslash is an ordinary file name character on POSIX, so the default board gets one
    // directory, proc/board0/deviceInterfaces/fgen_velmar\0.
    const std::filesystem::path entry = device / "deviceInterfaces" / (interfaceName + "\\" + board.suffix);
    // Directories come first because opening a file for writing doesn't create its missing
    // parents.
    std::filesystem::create_directories(entry);
    std::filesystem::create_directories(device / "busProperties");
    std::filesystem::create_directories(device / "deviceProperties");
    // Unlike the string properties below, this text is written without a terminating NUL.
    writeFile(entry / "interfacePath", board.interfacePath);
    const struct {
        const char* name;
        std::string bytes;
    } busProperties[] = {
        {"pciVendorID", rawUInt32(board.vendorId)},
        {"pciDeviceID", rawUInt32(board.deviceId)},
        {"pciSubsystemVendorID", rawUInt32(board.subsystemVendorId)},
        {"pciSubsystemID", rawUInt32(board.subsystemId)},
        {"pciRevision", rawUInt32(board.revision)},
        {"pciSlotPath", rawString(board.slotPath)},
        {"pciBusNumber", rawUInt32(board.bus)},
        {"pciDeviceNumber", rawUInt32(board.deviceNumber)},
        {"pciFunctionNumber", rawUInt32(board.function)},
        {"pcieLinkWidth", rawUInt32(board.linkWidth)},
        {"pcieMaxLinkWidth", rawUInt32(board.maxLinkWidth)},
    };
    for (const auto& property : busProperties)
        writeProperty(board.directory, "busProperties", property.name, property.bytes);
    writeProperty(board.directory, "deviceProperties", "serialNumber", rawString(board.serialNumber));
    writeProperty(board.directory, "deviceProperties", "hardwareRevision", rawUInt32(board.hardwareRevision));
}

void DeviceTreeFixture::removeBoard(const std::string& directory) {
    std::filesystem::remove_all(interfaceTree() / directory);
}

void DeviceTreeFixture::writeProperty(const std::string& directory, const std::string& group,
                                      const std::string& name, const std::string& bytes) {
    writeFile(interfaceTree() / directory / group / name, bytes);
}

void DeviceTreeFixture::createNode(const std::string& name) {
    writeFile(nodeDirectory() / name, "");
}

void DeviceTreeFixture::deleteNode(const std::string& name) {
    // A name that doesn't exist is no error here; remove just returns false.
    std::filesystem::remove(nodeDirectory() / name);
}

void DeviceTreeFixture::removeNodeDirectory() {
    std::filesystem::remove_all(nodeDirectory());
}

void DeviceTreeFixture::createNodeDirectory() {
    // After removeNodeDirectory this makes a new, empty directory; an inotify watch on the old one
    // doesn't carry over to it.
    std::filesystem::create_directories(nodeDirectory());
}

}  // namespace qxtest
