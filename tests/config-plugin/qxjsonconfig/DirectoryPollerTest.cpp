/*
 * Runs a DirectoryPoller on a real temporary folder and checks that a new file there leads to
 * signalChange, and that a missing folder makes the constructor throw. SignalCounter stands in for
 * the configuration: its mutex and condition variable carry the signal to the waiting test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "config-plugin/qxjsonconfig/afaWrappers/DirectoryPoller.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig {
namespace {

using namespace std::chrono_literals;

// Counts the signals of the poller.
class SignalCounter final : public SynchronizedConfigurationInterface {
public:
    void update(const ConfigurationData&) override {}
    void update(std::shared_ptr<const ConfigurationData>) override {}
    StoreMemo& memo() override { return memo_; }
    bool waitForChanges(ChangedTokens&) override { return false; }
    void stop() override {}
    std::shared_ptr<const ConfigurationData> snapshot() override { return nullptr; }
    void signalChange() override {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            // The count changes under the mutex that waitForSignal holds while it tests the
            // predicate, so a signal cannot slip in between that test and the wait.
            ++signals_;
        }
        signalled_.notify_all();
    }
    bool waitForSignal() {
        std::unique_lock<std::mutex> guard(mutex_);
        // The predicate looks at the count, so a signal that came before this call is accepted at
        // once; without one the result is false after five seconds.
        return signalled_.wait_for(guard, 5s, [this] { return signals_ > 0; });
    }

private:
    StoreMemo memo_;
    std::mutex mutex_;
    std::condition_variable signalled_;
    int signals_ = 0;
};

class DirectoryPollerTest : public ::testing::Test {
protected:
    DirectoryPollerTest() { std::filesystem::create_directories(folder); }
    ~DirectoryPollerTest() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qx-poller-" + std::to_string(::getpid()));
    SignalCounter configuration;
};

TEST_F(DirectoryPollerTest, AFileWrittenInTheFolderSignalsAChange) {
    DirectoryPoller poller(folder.string(), configuration);
    // The poller already exists when the file appears, and the temporary stream closes at the end
    // of this statement, so the contents are written before the wait.
    std::ofstream(folder / "qxfgen6634.config") << "{}";
    EXPECT_TRUE(configuration.waitForSignal());
}

TEST_F(DirectoryPollerTest, AFolderThatCannotBeWatchedFailsTheConstruction) {
    EXPECT_THROW(DirectoryPoller((folder / "missing").string(), configuration), qxerr::Exception);
}

}  // namespace
}  // namespace qxjsonconfig
