/*
 * Runs bodies on a controller's thread and checks naming, joining, restarting and refused starts.
 * GatedBody reports its thread's name through one promise and then blocks on another, so a test
 * decides how long the thread lives. A test therefore has to release a started body before it
 * joins the controller. Failures arrive in the status passed to the start call, and a status that
 * has already failed prevents the start.
 */
#include "foundation/qxapal/tThreadController.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <future>
#include <string>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

using nQXAPALS100::tStatus;

// Records its thread's name and runs until released.
class GatedBody : public iThread {
public:
    void run() override {
        char name[32] = {};
        ::pthread_getname_np(::pthread_self(), name, sizeof name);
        // A promise can be set only once, so a GatedBody can serve a single run.
        started.set_value(name);
        release.get_future().wait();
        // A plain int is enough, because the tests read it only after join(), which orders the
        // read after this write.
        ++runs;
    }

    std::promise<std::string> started;
    std::promise<void> release;
    int runs = 0;
};

TEST(tThreadControllerTest, StartRunsTheBodyUnderTheLibrarysNameCutByTheKernel) {
    GatedBody body;
    tThreadController controller;
    tStatus status;
    controller.start(&body, status);
    ASSERT_EQ(status.code, 0);
    // Linux limits a thread name to 15 characters plus the terminator, which cuts
    // "qx6634qxfgenplugin" after "plu".
    EXPECT_EQ(body.started.get_future().get(), "qx6634qxfgenplu");
    body.release.set_value();
    controller.join();
    // Joining again with no thread left has to return quietly.
    controller.join();
    EXPECT_EQ(body.runs, 1);
    EXPECT_FALSE(controller.isRunning());
}

TEST(tThreadControllerTest, StartingARunningControllerFailsAndLeavesTheFirstThread) {
    GatedBody first;
    GatedBody second;
    tThreadController controller;
    tStatus status;
    controller.startWithPriority(&first, 0, "first-body", status);
    auto started = first.started.get_future();
    // Waiting for the name proves that the first body is running before the second start is tried.
    EXPECT_EQ(started.get(), "first-body");
    controller.start(&second, status);
    EXPECT_EQ(status.code, -52016);
    EXPECT_TRUE(controller.isRunning());
    first.release.set_value();
    controller.join();
    EXPECT_EQ(first.runs, 1);

    // Once joined, the controller starts again.
    tStatus again;
    // Released in advance, so the body passes its gate without waiting. A new status is used as
    // well, since the old one still holds -52016 and would block the start.
    second.release.set_value();
    controller.start(&second, again);
    EXPECT_EQ(again.code, 0);
    controller.join();
    EXPECT_EQ(second.runs, 1);
}

TEST(tThreadControllerTest, RefusedSchedulingIsAnOsFaultAndStartsNothing) {
    GatedBody body;
    tThreadController controller;
    tStatus status;
    controller.startWithPriority(&body, 1000, "rt", status);  // above every SCHED_RR priority
    EXPECT_EQ(status.code, -52008);
    EXPECT_FALSE(controller.isRunning());
    controller.join();
}

TEST(tThreadControllerTest, RealTimePriorityWithoutPrivilegeIsAnOsFault) {
    GatedBody body;
    // Released before the start because the process may have the privilege; the body then really
    // runs, and the join below must be able to finish.
    body.release.set_value();
    tThreadController controller;
    tStatus status;
    controller.startWithPriority(&body, 1, "rt", status);
    if (status.code == 0) {
        controller.join();
        GTEST_SKIP() << "this process may use real-time scheduling";
    }
    EXPECT_EQ(status.code, -52008);
    EXPECT_FALSE(controller.isRunning());
}

TEST(tThreadControllerTest, AFailedStatusStartsNothing) {
    GatedBody body;
    tThreadController controller;
    tStatus status;
    status.code = -1;
    controller.start(&body, status);
    EXPECT_FALSE(controller.isRunning());
    EXPECT_EQ(status.code, -1);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
