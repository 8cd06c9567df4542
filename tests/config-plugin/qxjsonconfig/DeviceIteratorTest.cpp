/*
 * Checks how the APAL iterator turns the property files of a simulated device tree into tokens,
 * strings and numbers. Each test fills the tree first and then creates an iterator over it,
 * through the bus factory, directly or inside StoreFixture::open. Failures are compared by the
 * numeric code that raisedCode takes from the exception.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"

namespace qxjsonconfig::internal {
namespace {

using qxtest::DeviceTreeFixture;
using qxtest::FixtureBoard;
using qxtest::raisedCode;

TEST(APALDeviceIterator, ThePersistentTokenSpellsTheBusIdentityAndSlotPath) {
    DeviceTreeFixture tree;
    FixtureBoard board;
    // The vendor and revision fields are upper-case hex padded to a fixed width: 0xab becomes
    // VEN_00AB and 0x1f becomes REV_1F.
    board.vendorId = 0xab;
    board.revision = 0x1f;
    tree.addBoard(board);
    FixtureBoard oneByteSlotPath;
    oneByteSlotPath.directory = "board1";
    oneByteSlotPath.slotPath = "";
    tree.addBoard(oneByteSlotPath);
    APALDeviceIteratorFactoryForBus<APALDeviceIteratorPCI> factory(qxtest::kInterfaceName);
    const std::unique_ptr<DeviceIteratorInterface> iterator(factory.create());
    EXPECT_EQ(iterator->getPersistentToken(), "PCI:VEN_00AB&DEV_7C2E&SUBSYS_1AB074D1&REV_1F/0000:05:00.0");
    EXPECT_EQ(iterator->getDriverName(), "board0");
    iterator->next();
    EXPECT_EQ(iterator->getPersistentToken(), "PCI:VEN_1AB0&DEV_7C2E&SUBSYS_1AB074D1&REV_02/");
    iterator->next();
    EXPECT_TRUE(iterator->atEnd());
}

TEST(APALDeviceIterator, PropertiesReadAsStringsAndRawNumbers) {
    DeviceTreeFixture tree;
    tree.addBoard({});
    tree.writeProperty("board0", "busProperties", "short", std::string("\x07", 1));
    tree.writeProperty("board0", "busProperties", "long", "12345");
    tree.writeProperty("board0", "deviceProperties", "empty", "");
    APALDeviceIteratorPCI iterator(qxtest::kInterfaceName);
    // All bits start set, so reading 7 from a one-byte property shows that the bytes the file does
    // not supply are cleared too.
    std::uint32_t value = 0xFFFFFFFF;
    iterator.getBusPropertyUInt32("short", value);
    EXPECT_EQ(value, 7u);
    // Five characters exceed the four bytes of the number, which has its own code, distinct from
    // that of a missing property.
    EXPECT_EQ(raisedCode([&] { iterator.getBusPropertyUInt32("long", value); }), -52019);
    EXPECT_EQ(raisedCode([&] { iterator.getBusPropertyUInt32("missing", value); }), -52006);
    std::string text = "old";
    iterator.getDevicePropertyString("serialNumber", text);
    EXPECT_EQ(text, "01F2A3B4");
    iterator.getDevicePropertyString("empty", text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(raisedCode([&] { iterator.getDevicePropertyString("missing", text); }), -52006);
    EXPECT_EQ(iterator.getInterfacePath(), "/simulated/qx/board0");
}

TEST(APALDeviceIterator, AnUnreadableBusPropertyFailsTheOpening) {
    qxtest::StoreFixture store;
    store.tree.addBoard({});
    std::filesystem::remove(store.tree.interfaceTree() / "board0" / "busProperties" / "pciRevision");
    // Opening the store gives the same code as reading a missing property directly.
    EXPECT_EQ(raisedCode([&] { store.open(); }), -52006);
    EXPECT_EQ(store.fileText(), "");
}

}  // namespace
}  // namespace qxjsonconfig::internal
