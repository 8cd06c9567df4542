/*
 * Checks how the PXI library's answers reach the aliases and the stored chassis and slot numbers.
 * Each test registers simulated devices or failures, builds a StoreFixture over the library, and
 * reads the persisted entry while the configuration is open. The alias and the location are
 * obtained separately, so one can fail while the other succeeds.
 */
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxqpxi/DynamicQPXILibrary.h"
#include "platform/qxqpxi/testing/QxQpxiTesting.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"

namespace qxjsonconfig {
namespace {

namespace standin = qxqpxi::testing;
using qxtest::FixtureBoard;
using qxtest::kBoardToken;

class PXIStore : public ::testing::Test {
protected:
    PXIStore() : library_(loadStatus_) {}

    // Members are destroyed in reverse order, so the library goes before the simulated system, and
    // a test's local store goes before both. The status must also precede the library, whose
    // constructor receives it.
    standin::ScopedPxiSystem system_;
    qxerr::Status loadStatus_;
    qxqpxi::DynamicQPXILibrary library_;
};

TEST_F(PXIStore, ABoardInAChassisIsNamedAfterItsSlotAndKeepsItsLocationWhileAbsent) {
    standin::addDevice({0, 5, 0, 0}, 1, 4);
    qxtest::StoreFixture store(&library_);
    // The entry of another board already bears PXI1Slot4, so the new board in chassis 1, slot 4
    // gets the suffix and becomes PXI1Slot4_1.
    store.writeFileText(R"({"version":1,"devices":{"PCI:OLD":{"alias":"PXI1Slot4"}}})");
    store.tree.addBoard({});
    store.open([&](Configuration& configuration) {
        const DeviceEntry& entry = configuration.data().getDeviceEntry(kBoardToken);
        EXPECT_EQ(entry.getString(keys::alias, kPersisted), "PXI1Slot4_1");
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(entry.getJSON(kPersisted), keys::pxi_chassis_number), 1);
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(entry.getJSON(kPersisted), keys::pxi_slot_number), 4);
    });
    // The second opening finds no board, so the slot number it reads can only come from the saved
    // entry.
    store.tree.removeBoard("board0");
    store.open([&](Configuration& configuration) {
        const DeviceEntry& entry = configuration.data().getDeviceEntry(kBoardToken);
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(entry.getJSON(kPersisted), keys::pxi_slot_number), 4);
    });
    // The store is still alive here, so its one session counts; a device handle left open by
    // either opening would raise the number.
    EXPECT_EQ(standin::openHandleCount(), 1u);  // the provider's session
}

TEST_F(PXIStore, ABoardThePXILibraryDoesNotKnowGetsANumberedAliasAndNoLocation) {
    // Chassis 0 is stored as a real location but gives no slot alias: this board is named FGEN
    // with a number and keeps chassis 0, while the board on bus 7 has no device in the library and
    // gets -1.
    standin::addDevice({0, 5, 0, 0}, 0, 4);
    qxtest::StoreFixture store(&library_);
    FixtureBoard unknown;
    unknown.directory = "board1";
    unknown.slotPath = "0000:07:00.0";
    unknown.bus = 7;
    store.tree.addBoard({});
    store.tree.addBoard(unknown);
    store.open([&](Configuration& configuration) {
        for (const auto& [token, entry] : configuration.data().deviceEntries()) {
            SCOPED_TRACE(token);
            // With a start position of 0, rfind can match at the beginning only, so this tests the
            // prefix and leaves the number open.
            EXPECT_EQ(entry->getString(keys::alias, kPersisted).rfind("FGEN", 0), 0u);
            EXPECT_EQ(qxjsonlh::getMemberValue<int>(entry->getJSON(kPersisted), keys::pxi_chassis_number),
                      token == kBoardToken ? 0 : -1);
        }
    });
}

TEST_F(PXIStore, AFailingLibraryFallsBackToTheNumberedAlias) {
    standin::addDevice({0, 5, 0, 0}, 1, 4);
    standin::failCall("openDeviceByAddr", -1, -1);
    qxtest::StoreFixture store(&library_);
    store.tree.addBoard({});
    store.open([&](Configuration& configuration) {
        const DeviceEntry& entry = configuration.data().getDeviceEntry(kBoardToken);
        EXPECT_EQ(entry.getString(keys::alias, kPersisted), "FGEN1");
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(entry.getJSON(kPersisted), keys::pxi_chassis_number), -1);
    });
}

TEST_F(PXIStore, ASessionThatCannotBeOpenedLeavesTheProviderWithoutLocations) {
    standin::addDevice({0, 5, 0, 0}, 1, 4);
    standin::failCall("openPXISession", -1);
    qxtest::StoreFixture store(&library_);
    store.tree.addBoard({});
    store.open([&](Configuration& configuration) {
        const DeviceEntry& entry = configuration.data().getDeviceEntry(kBoardToken);
        // The alias still comes from chassis 1 and slot 4, although the provider that stores the
        // location has no session and leaves -1.
        EXPECT_EQ(entry.getString(keys::alias, kPersisted), "PXI1Slot4");
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(entry.getJSON(kPersisted), keys::pxi_slot_number), -1);
    });
}

}  // namespace
}  // namespace qxjsonconfig
