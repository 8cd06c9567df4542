/*
 * Drives the C++ wrappers against a simulated PXI system that can make chosen calls fail and
 * counts calls, open handles and open containers. A `Session` made from the loaded library opens
 * devices and lists chassis, and these lead on to slots and other items. The counters then show
 * whether the wrappers gave back what they took, even after an exception.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config-plugin/qxqpxi/DynamicQPXILibrary.h"
#include "config-plugin/qxqpxi/Item.h"
#include "foundation/qxerr/Exception.h"
#include "platform/qxqpxi/testing/QxQpxiTesting.h"
#include "tests/support/RaisedException.h"

namespace qxqpxi {
namespace {

namespace standin = qxqpxi::testing;

class QPXIBinding : public ::testing::Test {
protected:
    // The simulated system is declared first, so it exists before the library loads and outlives
    // it. Each device is added with its address, chassis and slot: the first sits on bus 5, in
    // chassis 1, slot 4.
    QPXIBinding() : library_(loadStatus_) {
        standin::addDevice({0, 5, 0, 0}, 1, 4);
        standin::addDevice({0, 6, 0, 0}, 1, 5);
        standin::addDevice({0, 9, 0, 0}, 2, 2);
    }

    standin::ScopedPxiSystem system_;
    qxerr::Status loadStatus_;
    DynamicQPXILibrary library_;
};

TEST_F(QPXIBinding, LoadsEveryEntryPoint) {
    EXPECT_EQ(loadStatus_.code, 0);
    EXPECT_TRUE(library_.isComplete());
}

TEST_F(QPXIBinding, ADeviceAnswersItsAddressChassisAndSlot) {
    {
        // The inner block destroys the session, the device and the temporaries before the open
        // handles are counted.
        const Session session(library_, 1);
        const Device device = session.openDevice({0, 5, 0, 0});
        const PCIAddress address = device.getAddress();
        EXPECT_EQ(std::vector<std::uint32_t>({address.domain, address.bus, address.device, address.function}),
                  std::vector<std::uint32_t>({0, 5, 0, 0}));
        EXPECT_EQ(device.getU32Attribute(4096), 1u);
        EXPECT_EQ(device.getU32Attribute(8200), 4u);
        EXPECT_EQ(device.getChassis().getU32Attribute(4096), 1u);
        EXPECT_STREQ(device.getSlot().getStringAttribute(0), "PXI1Slot4");
    }
    EXPECT_EQ(standin::openHandleCount(), 0u);
}

TEST_F(QPXIBinding, FailedCallsRaiseTheLibrarysStatus) {
    const Session session(library_, 1);
    EXPECT_EQ(qxtest::raisedCode([&] { session.openDevice({0, 7, 0, 0}); }), qxqpxi_ErrorNotFound);
    // The failure set here hits one call only: the first read raises and the next one succeeds.
    standin::failCall("getU32Attribute", -123);
    const Device device = session.openDevice({0, 5, 0, 0});
    EXPECT_THROW(device.getU32Attribute(4096), qxerr::Exception);
    EXPECT_EQ(device.getU32Attribute(4096), 1u);
    standin::failCall("openPXISession", -5);
    EXPECT_THROW(Session(library_, 1), qxerr::Exception);
}

TEST_F(QPXIBinding, ContainersAreWalkedAndAlwaysDestroyed) {
    {
        const Session session(library_, 1);
        const std::vector<Chassis> chassis = session.getAllChassis();
        ASSERT_EQ(chassis.size(), 2u);
        // Chassis 1 holds the devices in slots 4 and 5, so the second slot found must answer 5.
        const std::vector<Slot> slots = chassis[0].getSlots();
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[1].getU32Attribute(8200), 5u);
        EXPECT_EQ(slots[1].getDevices().size(), 1u);
        EXPECT_EQ(chassis[1].getTriggerBridges().size(), 1u);
        EXPECT_TRUE(session.openDevice({0, 5, 0, 0}).getItems(4097).empty());

        // Makes the walk fail after the container has been obtained. The container count is
        // checked while the session is still open, so it is the failed call itself that must have
        // destroyed it.
        standin::failCall("ItemIterator_nextItem", -9);
        EXPECT_THROW(chassis[0].getSlots(), qxerr::Exception);
        EXPECT_EQ(standin::openContainerCount(), 0u);
    }
    EXPECT_EQ(standin::openHandleCount(), 0u);
    EXPECT_EQ(standin::callCount("getItemContainer"), standin::callCount("destroyItemContainer"));
}

TEST_F(QPXIBinding, CopiesDuplicateHandlesAndAnEmptyHandleCopiesWithoutACall) {
    const Session session(library_, 1);
    const Device device = session.openDevice({0, 9, 0, 0});
    const Device copy = device;
    EXPECT_NE(copy.handle(), device.handle());
    EXPECT_EQ(copy.getU32Attribute(4096), 2u);
    // Taken after the first copy, so any further duplication would show. Handle 0 means an empty
    // item, which has nothing to duplicate.
    const int duplicates = standin::callCount("duplicate");
    const Item empty(library_, 0);
    const Item emptyCopy = empty;
    EXPECT_EQ(emptyCopy.handle(), 0u);
    EXPECT_EQ(standin::callCount("duplicate"), duplicates);
}

}  // namespace
}  // namespace qxqpxi
