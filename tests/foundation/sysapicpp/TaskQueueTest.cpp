/*
 * Runs tasks through the threaded queue, the wrapper that can shut it down, and the handlers that
 * pass change notifications to a sink. Tasks write to a shared log, and the tests read it after
 * the queue has stopped, so most results do not depend on timing. The notification tests wait on a
 * recording sink instead, and their fixture checks that the sink's reference count returns to
 * where it began.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/sysapicpp/AsyncNotificationHandler.h"
#include "foundation/sysapicpp/AutoTaskQueue.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/SyncNotificationHandler.h"
#include "foundation/sysapicpp/ThreadedTaskQueue.h"
#include "platform/qxsysapi/testing/ExpertHarness.h"

namespace sysapicpp::test {
namespace {

using namespace std::chrono_literals;
using qxsysapi::testing::RecordingSink;

// What the tasks of a test did, shared by every clone.
struct TaskLog {
    // Guards both containers while workers run. The tests read them without it, which is sound
    // only after the queue was destroyed or shut down.
    std::mutex mutex;
    std::vector<int> ran;
    std::set<std::thread::id> threads;
};

// Records its number, after an optional pause, then raises what it was told to.
struct LoggedStep {
    void operator()() const {
        // The pause comes before the lock, so that tasks on different workers overlap instead of
        // waiting for one another.
        std::this_thread::sleep_for(pause);
        {
            const std::lock_guard<std::mutex> guard(log->mutex);
            log->ran.push_back(number);
            log->threads.insert(std::this_thread::get_id());
        }
        // Raising comes after the entry is written and the lock is gone, so a failing task still
        // counts as having run.
        if (raise)
            raise();
    }

    std::shared_ptr<TaskLog> log;
    int number;
    std::chrono::milliseconds pause{0};
    void (*raise)() = nullptr;
};

using LoggedTask = FunctorTask<LoggedStep>;

TEST(ThreadedTaskQueueTest, RunsEveryQueuedTaskOnItsWorkersBeforeTheyStop) {
    const auto log = std::make_shared<TaskLog>();
    {
        // Five tasks of 20 ms on three workers leave some still waiting when the block ends, so
        // the queue's destructor has to finish them before its workers stop.
        ThreadedTaskQueue<3> queue;
        for (int number = 1; number <= 5; ++number)
            queue.enqueue(LoggedTask({log, number, 20ms}));
    }
    // Three workers give no fixed order, so the numbers are compared as a multiset, which would
    // also reveal a task run twice.
    std::multiset<int> ran(log->ran.begin(), log->ran.end());
    EXPECT_EQ(ran, (std::multiset<int>{1, 2, 3, 4, 5}));
    EXPECT_LE(log->threads.size(), 3u);
    EXPECT_FALSE(log->threads.contains(std::this_thread::get_id()));
}

TEST(ThreadedTaskQueueTest, AFailingTaskEndsOnlyItself) {
    const auto log = std::make_shared<TaskLog>();
    // The raised values include an int and a string literal, so catching std::exception would not
    // be enough. An exception that left a thread's function would end the process through
    // std::terminate.
    void (*const failures[])() = {
        [] { throw 7; },
        [] {
            throw NotImplException({"test", 1, nullptr, nullptr});
        },
        [] { throw std::runtime_error("broken"); },
        [] { throw "anything"; },
    };
    {
        ThreadedTaskQueue<3> queue;
        int number = 0;
        for (auto* failure : failures)
            queue.enqueue(LoggedTask({log, ++number, 0ms, failure}));
        // Four failures outnumber the three workers. If each failure cost a worker, nobody would
        // be left to run this fifth task.
        queue.enqueue(LoggedTask({log, ++number}));
    }
    EXPECT_EQ(log->ran.size(), 5u);
}

TEST(AutoTaskQueueTest, DropsTasksOnceItsQueueWasTakenAway) {
    const auto log = std::make_shared<TaskLog>();
    AutoTaskQueue queue(std::make_unique<ThreadedTaskQueue<3>>());
    queue.enqueue(LoggedTask({log, 1, 20ms}));
    // Shutdown waits for the task already queued, even though it is still pausing. The task queued
    // afterwards is dropped without an error.
    queue.shutdown();
    queue.enqueue(LoggedTask({log, 2}));
    EXPECT_EQ(log->ran, std::vector<int>{1});
}

// Queues another task once it has run a while.
struct RequeueStep {
    void operator()() const {
        std::this_thread::sleep_for(50ms);
        queue->enqueue(LoggedTask({log, 2}));
    }
    // A plain pointer is enough because the shutdown waits for this task, so the queue outlives
    // it.
    AutoTaskQueue* queue;
    std::shared_ptr<TaskLog> log;
};

TEST(AutoTaskQueueTest, ATaskThatQueuesAnotherDoesNotHoldUpTheShutdown) {
    const auto log = std::make_shared<TaskLog>();
    AutoTaskQueue queue(std::make_unique<ThreadedTaskQueue<3>>());
    queue.enqueue(FunctorTask<RequeueStep>({&queue, log}));
    // Gives a worker time to pick up the task. The shutdown then begins at about 10 ms and the
    // task enqueues at about 50 ms, while the shutdown is waiting for it. If enqueue blocked on
    // something the shutdown held, neither would end.
    std::this_thread::sleep_for(10ms);
    queue.shutdown();
    EXPECT_TRUE(log->ran.empty()) << "queued after the shutdown began: dropped";
}

class NotificationHandlersTest : public ::testing::Test {
protected:
    // The one reference left is the sink's own. This runs after the test body's handlers and queue
    // are gone.
    ~NotificationHandlersTest() override { EXPECT_EQ(sink.references(), 1u) << "every reference given back"; }

    RecordingSink sink;
    // No object lives at this address. The tests pass the pointer along and compare it, and
    // nothing may call through it.
    IzySysExpert2* const expert = reinterpret_cast<IzySysExpert2*>(0x1000);
};

TEST_F(NotificationHandlersTest, AsyncNotificationsReachTheSinkFromAWorker) {
    SyncNotificationHandler inner(expert);
    AutoTaskQueue queue(std::make_unique<ThreadedTaskQueue<3>>());
    AsyncNotificationHandler async(inner, queue);

    // No sink is set yet, so this one must vanish and not be kept for the sink set next.
    async.notify(1, "before the sink");
    inner.setSink(&sink);
    EXPECT_EQ(sink.references(), 2u);
    async.notify(2, std::vector<std::string>{});
    sink.answer(E_FAIL);
    async.notify(3, std::vector<std::string>{"a", "b"});
    // Waits until the failing answer was used. Switching the answer earlier could let the worker
    // deliver this notification with S_OK.
    ASSERT_TRUE(sink.waitFor(1, 5s));
    sink.answer(S_OK);
    async.notify(1, "c");
    ASSERT_TRUE(sink.waitFor(2, 5s));
    // The queue stops before the sink is taken away, so no task still under way can find it
    // missing.
    queue.shutdown();
    inner.clearSink();

    const std::vector<RecordingSink::Notification> received = sink.notifications();
    ASSERT_EQ(received.size(), 2u)
        << "nothing without a sink or for no names; a failing sink loses nothing later";
    EXPECT_EQ(received[0].expert, expert);
    EXPECT_EQ(received[0].changeType, 3u);
    EXPECT_EQ(received[0].names, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(received[1].names, std::vector<std::wstring>{L"c"});
}

// An item whose refresh changes nothing.
class UnchangedItem final : public Item {
public:
    std::string getName() const override { return "PCI:item"; }
    void invalidate() override {}
    bool requestUpdate(const TagList& tags) override {
        requested = tags;
        return false;
    }
    TagList requested;
};

TEST_F(NotificationHandlersTest, ABackgroundUpdateAlwaysReportsTheItemChanged) {
    SyncNotificationHandler handler(expert);
    handler.setSink(&sink);
    const auto item = std::make_shared<UnchangedItem>();
    FunctorTask<AsyncAttributeUpdater> task(
        AsyncAttributeUpdater{&handler, SharedPtrHelper<Item>::create(item), {0x102E000, 0x102E001}});
    // Runs a copy, as a queue would, but on this thread, so the notifications can be checked
    // without waiting.
    task.clone()->run();
    handler.clearSink();

    EXPECT_EQ(item->requested, (TagList{0x102E000, 0x102E001}));
    ASSERT_EQ(sink.notifications().size(), 1u);
    EXPECT_EQ(sink.notifications()[0].changeType, 3u);
    EXPECT_EQ(sink.notifications()[0].names, std::vector<std::wstring>{L"PCI:item"});
}

}  // namespace
}  // namespace sysapicpp::test
