/*
 * Checks that tPnPThread turns each device node change into one call of the supplied callback,
 * that start reports a dispatcher it cannot set up, and that a thread object never started can be
 * destroyed. The callback runs apart from the test thread, so CallCounter guards the count with a
 * mutex and lets the test wait for it.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config-plugin/qxapal/protons/tPnPThread.h"
#include "tests/config-plugin/support/DeviceTreeFixture.h"

namespace qx6634_sae::nQXAPAL000 {
namespace {

using qxtest::DeviceTreeFixture;

class CallCounter {
public:
    void call() {
        const std::lock_guard<std::mutex> guard(mutex_);
        ++calls_;
        condition_.notify_all();
    }
    // Returns as soon as the count is reached.
    bool waitFor(int calls) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is tested before sleeping, so earlier calls count too. The ten seconds
        // only bound a failing test, which then gets false.
        return condition_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_ >= calls; });
    }
    int calls() {
        const std::lock_guard<std::mutex> guard(mutex_);
        return calls_;
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    int calls_ = 0;
};

TEST(tPnPThread, EveryChangeGivesOneCallbackCall) {
    DeviceTreeFixture tree;
    CallCounter counter;
    const std::vector<const char*> names{"fgen_velmar"};
    {
        tPnPThread<boost::function<void()>> thread(names, [&] { counter.call(); });
        nQXAPALS100::tStatus status;
        thread.start(status);
        ASSERT_EQ(status.code, 0);
        tree.createNode("dev0\\fgen_velmar\\0");
        tree.createNode("dev1\\fgen_velmar\\0");
        tree.createNode("dev2\\fgen_velmar\\0");
        EXPECT_TRUE(counter.waitFor(3));
    }
    // Read after the inner block has destroyed the thread object, so a surplus call made by then
    // would show as 4.
    EXPECT_EQ(counter.calls(), 3);
}

TEST(tPnPThread, ADispatcherThatCannotBeSetUpFailsTheStart) {
    DeviceTreeFixture tree;
    testing::ScopedDeviceRoots roots({"/proc/driver/qx", "/" + std::string(5000, 'd'), "/dev/qx"});
    CallCounter counter;
    const std::vector<const char*> names{"fgen_velmar"};
    tPnPThread<boost::function<void()>> thread(names, [&] { counter.call(); });
    nQXAPALS100::tStatus status;
    // Construction has no status to report through; the failure surfaces here.
    thread.start(status);
    EXPECT_LT(status.code, 0);
}

TEST(tPnPThread, DestructionWithoutStartIsClean) {
    const std::vector<const char*> names{"fgen_velmar"};
    tPnPThread<boost::function<void()>> thread(names, [] {});
}

}  // namespace
}  // namespace qx6634_sae::nQXAPAL000
