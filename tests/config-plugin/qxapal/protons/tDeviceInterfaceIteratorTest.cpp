/*
 * Checks an iterator over the boards that the driver's device tree lists under an interface name.
 * The fixture builds such a tree and boards are added before the iterator is made; the iterator
 * then stands on one board at a time until its end. Results go through a status, and a failed read
 * leaves the caller's output as it was, apart from the required size of a property.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config-plugin/qxapal/protons/tDeviceInterfaceIterator.h"
#include "tests/config-plugin/support/DeviceTreeFixture.h"

namespace qx6634_sae::nQXAPAL000 {
namespace {

using qxtest::DeviceTreeFixture;
using qxtest::FixtureBoard;

std::vector<std::string> listedDirectories(const char* interfaceName) {
    nQXAPALS100::tStatus status;
    std::vector<std::string> names;
    for (tDeviceInterfaceIterator iterator(interfaceName, status); !iterator.isEnd(); iterator.next()) {
        std::string name;
        iterator.getDeviceDirectoryName(name, status);
        names.push_back(name);
    }
    EXPECT_EQ(status.code, 0);
    return names;
}

FixtureBoard boardIn(const std::string& directory, const std::string& suffix = "0") {
    FixtureBoard board;
    board.directory = directory;
    board.suffix = suffix;
    return board;
}

TEST(tDeviceInterfaceIterator, WithoutTheDriverNothingIsListedAndNothingFails) {
    DeviceTreeFixture tree;
    nQXAPALS100::tStatus status;
    tDeviceInterfaceIterator iterator("fgen_velmar", status);
    EXPECT_TRUE(iterator.isEnd());
    EXPECT_EQ(status.code, 0);
}

TEST(tDeviceInterfaceIterator, OnlyTheNameFollowedByABackslashMatches) {
    DeviceTreeFixture tree;
    // Added in reverse, so the expected order shows that the listing is sorted by directory and
    // does not follow creation. The other entries are near misses: a longer name, a shorter one,
    // and the right name without the backslash.
    tree.addBoard(boardIn("b-second", "1"));
    tree.addBoard(boardIn("a-first"));
    tree.addBoard(boardIn("c-other"), "fgen_velmar_x");
    tree.addBoard(boardIn("d-prefix"), "fgen_velma");
    std::filesystem::create_directories(tree.interfaceTree() / "e-bare" / "deviceInterfaces" / "fgen_velmar");
    EXPECT_EQ(listedDirectories("fgen_velmar"), (std::vector<std::string>{"a-first", "b-second"}));
    EXPECT_EQ(listedDirectories("fgen_velmar_x"), std::vector<std::string>{"c-other"});
}

TEST(tDeviceInterfaceIterator, InterfacePathsUpTo255BytesAreRead) {
    DeviceTreeFixture tree;
    FixtureBoard board;
    const struct {
        std::size_t length;
        std::int64_t code;
    } cases[] = {{0, 0}, {255, 0}, {256, -52019}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        board.interfacePath = std::string(c.length, 'p');
        tree.addBoard(board);
        nQXAPALS100::tStatus status;
        tDeviceInterfaceIterator iterator("fgen_velmar", status);
        tDeviceInterfaceIterator::tInterfacePath path{};
        // A marker that tells an untouched length from a written one when the read fails.
        path.length = 999;
        iterator.getInterfacePath(path, status);
        EXPECT_EQ(status.code, c.code);
        if (c.code == 0) {
            // The length includes the terminating null, so a path of 255 characters reports 256
            // and an empty one reports 1.
            EXPECT_EQ(path.length, c.length + 1);
            EXPECT_EQ(std::string(path.text), board.interfacePath);
        } else {
            EXPECT_EQ(path.length, 999u);
        }
    }
}

TEST(tDeviceInterfaceIterator, PropertiesReportTheirSizeAndNeedABufferThatFits) {
    DeviceTreeFixture tree;
    tree.addBoard({});
    nQXAPALS100::tStatus status;
    tDeviceInterfaceIterator iterator("fgen_velmar", status);

    std::uint64_t count = 0;
    // Asking without a buffer is how a caller learns the size: the call fails, yet the count is
    // set to 9, for eight characters and the null.
    iterator.getDeviceProperty("serialNumber", nullptr, 0, &count, status);
    EXPECT_EQ(status.code, -52019);
    EXPECT_EQ(count, 9u);

    // Each call gets a fresh status, so an earlier error cannot be mistaken for its own.
    nQXAPALS100::tStatus small;
    char buffer[9] = {};
    // One byte short. Nothing may be written in part, so the first byte stays zero.
    iterator.getDeviceProperty("serialNumber", buffer, 8, nullptr, small);
    EXPECT_EQ(small.code, -52019);
    EXPECT_EQ(buffer[0], '\0');

    nQXAPALS100::tStatus fits;
    iterator.getDeviceProperty("serialNumber", buffer, sizeof buffer, nullptr, fits);
    EXPECT_EQ(fits.code, 0);
    EXPECT_STREQ(buffer, "01F2A3B4");

    nQXAPALS100::tStatus missing;
    std::uint32_t value = 0;
    iterator.getBusProperty("noSuchProperty", &value, sizeof value, nullptr, missing);
    EXPECT_EQ(missing.code, -52006);

    // Steps past the only board. At the end, even a property that boards do have gives the code of
    // a missing one.
    iterator.next();
    nQXAPALS100::tStatus atEnd;
    iterator.getBusProperty("pciBusNumber", &value, sizeof value, nullptr, atEnd);
    EXPECT_EQ(atEnd.code, -52006);
}

}  // namespace
}  // namespace qx6634_sae::nQXAPAL000
