/*
 * Drives tNotificationDispatcher against a device tree built by DeviceTreeFixture and checks which
 * node creations and deletions come out of waitForChange, in which order and split into which name
 * parts. The tests build the tree before the dispatcher, whose constructor reports a failed setup
 * through its status argument. Nodes are mostly made first and read back afterwards through
 * nextChange, so changes must be kept until somebody waits for them. Other tests cover a node
 * directory that appears late, a cancel from another thread and a directory that cannot be
 * watched.
 */
#include <future>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config-plugin/qxapal/protons/tNotificationDispatcher.h"
#include "tests/config-plugin/support/DeviceTreeFixture.h"

namespace qx6634_sae::nQXAPAL000 {
namespace {

using qxtest::DeviceTreeFixture;

const char* const kWatched[] = {"fgen_velmar", "other_iface"};

// Takes one change per call, so the order of the calls in a test is the order in which the changes
// are expected.
tDeviceNodeChange nextChange(tNotificationDispatcher& dispatcher) {
    bool changed = false;
    nQXAPALS100::tStatus status;
    tDeviceNodeChange change;
    dispatcher.waitForChange(changed, status, &change);
    EXPECT_TRUE(changed);
    EXPECT_EQ(status.code, 0);
    return change;
}

TEST(tNotificationDispatcher, ReportsArrivalsAndRemovalsOfWatchedInterfacesOnly) {
    DeviceTreeFixture tree;
    // Exists before the dispatcher does. The first change read below must be dev0, so a node found
    // at setup may not be reported as an arrival.
    tree.createNode("dev9\\fgen_velmar\\present-at-setup");
    nQXAPALS100::tStatus status;
    tNotificationDispatcher dispatcher(kWatched, 2, status);
    ASSERT_EQ(status.code, 0);
    // Each name misses for its own reason: no separators, nothing after the interface, an
    // interface that merely begins with a watched one, and an interface that is not in kWatched.
    for (const char* ignored : {"plain", "dev0\\fgen_velmar", "dev0\\fgen_velmarx\\0", "dev0\\unknown\\0"})
        tree.createNode(ignored);
    tree.createNode("dev0\\fgen_velmar\\0");
    tree.deleteNode("dev0\\fgen_velmar\\0");
    tree.createNode("dev1\\other_iface\\rest\\more");

    const tDeviceNodeChange arrival = nextChange(dispatcher);
    EXPECT_TRUE(arrival.arrived);
    EXPECT_TRUE(arrival.hasNames);
    EXPECT_EQ(arrival.firstComponent, "dev0");
    EXPECT_EQ(arrival.secondComponent, "fgen_velmar");
    const tDeviceNodeChange removal = nextChange(dispatcher);
    EXPECT_FALSE(removal.arrived);
    EXPECT_EQ(removal.firstComponent, "dev0");
    const tDeviceNodeChange other = nextChange(dispatcher);
    EXPECT_TRUE(other.arrived);
    EXPECT_EQ(other.firstComponent, "dev1");
    EXPECT_EQ(other.secondComponent, "other_iface");
}

TEST(tNotificationDispatcher, AllInterfacesReportsEveryNode) {
    DeviceTreeFixture tree;
    // One kAllInterfaces among the names lifts the filter, even next to a named interface.
    const char* const names[] = {"fgen_velmar", kAllInterfaces};
    nQXAPALS100::tStatus status;
    tNotificationDispatcher dispatcher(names, 2, status);
    tree.createNode("plain");
    tree.createNode("a\\b\\c");
    const tDeviceNodeChange plain = nextChange(dispatcher);
    // A name without separators cannot be split, so the whole of it lands in secondComponent.
    EXPECT_FALSE(plain.hasNames);
    EXPECT_EQ(plain.firstComponent, "");
    EXPECT_EQ(plain.secondComponent, "plain");
    EXPECT_EQ(nextChange(dispatcher).secondComponent, "b");
}

TEST(tNotificationDispatcher, ANodeDirectoryCreatedLaterReportsTheNodesAlreadyInIt) {
    DeviceTreeFixture tree;
    tree.removeNodeDirectory();
    nQXAPALS100::tStatus status;
    tNotificationDispatcher dispatcher(kWatched, 2, status);
    EXPECT_EQ(status.code, 0);
    tree.createNodeDirectory();
    tree.createNode("dev0\\fgen_velmar\\0");
    tree.createNode("dev1\\fgen_velmar\\0");
    // A set, so that dev0 and dev1 may be reported in either order.
    std::set<std::string> arrived;
    for (int i = 0; i < 2; ++i) {
        const tDeviceNodeChange change = nextChange(dispatcher);
        EXPECT_TRUE(change.arrived);
        arrived.insert(change.firstComponent);
    }
    EXPECT_EQ(arrived, (std::set<std::string>{"dev0", "dev1"}));

    // Gone and back again: watched anew, with what it holds reported.
    tree.removeNodeDirectory();
    tree.createNodeDirectory();
    tree.createNode("dev2\\fgen_velmar\\0");
    tDeviceNodeChange change;
    // Removing the directory may first yield removals of the old nodes; these are skipped.
    do {
        change = nextChange(dispatcher);
    } while (!change.arrived);
    EXPECT_EQ(change.firstComponent, "dev2");
}

TEST(tNotificationDispatcher, CancelEndsAWaitOnAnotherThread) {
    DeviceTreeFixture tree;
    nQXAPALS100::tStatus status;
    tNotificationDispatcher dispatcher(kWatched, 2, status);
    auto waiting = std::async(std::launch::async, [&] {
        // Starts as true so that the false expected below must have been written by the wait.
        bool changed = true;
        nQXAPALS100::tStatus waitStatus;
        dispatcher.waitForChange(changed, waitStatus);
        return changed || waitStatus.code != 0;
    });
    // May run before or after the other thread starts waiting; both must end the wait, and a
    // second cancel must do no harm.
    dispatcher.cancel();
    dispatcher.cancel();
    EXPECT_FALSE(waiting.get());
    // The cancel is lasting: even a matching new node does not make a later wait report a change.
    tree.createNode("dev0\\fgen_velmar\\0");
    bool changed = true;
    dispatcher.waitForChange(changed, status);
    EXPECT_FALSE(changed);
}

TEST(tNotificationDispatcher, AnUnwatchableDeviceDirectoryFailsTheSetup) {
    DeviceTreeFixture tree;
    // A component of 5000 characters exceeds the Linux limits for names and paths, so this
    // directory cannot be opened.
    testing::ScopedDeviceRoots roots({"/proc/driver/qx", "/" + std::string(5000, 'd'), "/dev/qx"});
    nQXAPALS100::tStatus status;
    tNotificationDispatcher dispatcher(kWatched, 2, status);
    EXPECT_LT(status.code, 0);
    bool changed = true;
    dispatcher.waitForChange(changed, status);
    EXPECT_FALSE(changed);
}

}  // namespace
}  // namespace qx6634_sae::nQXAPAL000
