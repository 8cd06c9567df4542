/*
 * Exercises a monitor that watches directories through inotify and ends a wait on a change, a
 * timeout or a cancel. A test creates its directory and the monitor first and makes the change
 * afterwards, because inotify reports only what happens once the watch exists. Results come back
 * as a flag, the index of the watched path and a status: a timeout sets an error code, while a
 * cancel returns false with a clean status. The tests of failed construction also count open
 * descriptors to find leaks.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxafa/DirectoryMonitor.h"
#include "foundation/qxerr/Exception.h"

namespace qxafa {
namespace {

namespace fs = std::filesystem;

// Generous: a wait that must see an event returns as soon as it arrives.
constexpr std::uint32_t kEventTimeoutMs = 10000;

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "qx-afa-XXXXXX").string();
        // The call writes the chosen name over the X characters in place, which is why it needs a
        // writable buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryDirectory() {
        // The overload with an error code does not throw on a failed removal, so the destructor
        // cannot end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Includes the descriptor that the listing itself opens. Each call counts it alike, so two results
// can be compared, but neither is the exact number open outside the call.
std::size_t openDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

bool waitForEvent(DirectoryMonitor& monitor, std::size_t& index) {
    qxerr::Status status;
    const bool changed = monitor.wait(kEventTimeoutMs, &index, status);
    EXPECT_EQ(status.code, 0) << status.detailText();
    return changed;
}

TEST(DirectoryMonitor, QuietDirectoryTimesOutWithTheRequestedTimeout) {
    TemporaryDirectory directory;
    DirectoryMonitor monitor(directory.path().c_str());
    qxerr::Status status;
    EXPECT_FALSE(monitor.wait(250, nullptr, status));
    EXPECT_EQ(status.code, -52007);
    const std::string detail = status.detailText();
    EXPECT_NE(detail.find(R"("qxafa_debug":{"requested_timeout_ms":250})"), std::string::npos) << detail;
    EXPECT_NE(detail.find(R"("error_constant":"qxapalerr_operationTimedOut")"), std::string::npos) << detail;
    EXPECT_NE(detail.find(R"("line":98)"), std::string::npos) << detail;
}

TEST(DirectoryMonitor, CancelEndsEveryLaterWaitAtOnceWithACleanStatus) {
    TemporaryDirectory directory;
    DirectoryMonitor monitor(directory.path().c_str());
    monitor.cancel();
    // The change is made after the cancel and stays unread. A cancel used up by the first wait
    // would let a later one return true for this event, or time out with an error.
    std::ofstream(directory.path() / "pending-change");
    for (int i = 0; i < 3; ++i) {
        qxerr::Status status;
        EXPECT_FALSE(monitor.wait(kEventTimeoutMs, nullptr, status));
        EXPECT_EQ(status.code, 0);
    }
    EXPECT_FALSE(monitor.wait());
}

TEST(DirectoryMonitor, EachKindOfChangeEndsAWaitWithTheWatchIndex) {
    TemporaryDirectory directory;
    const fs::path file = directory.path() / "qxfgen6634.config";
    const fs::path renamed = directory.path() / "renamed.config";
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"create", [&] { std::ofstream(file).put('x'); }},
        {"write", [&] { std::ofstream(file, std::ios::app).put('y'); }},
        {"rename", [&] { fs::rename(file, renamed); }},
        {"delete", [&] { fs::remove(renamed); }},
    };
    // The order of the changes matters, since each works on the file the one before it left. A new
    // monitor per round, made before the change, keeps events of earlier rounds from ending the
    // wait. The index starts at 99, which is no valid watch, so a 0 must have been written by the
    // monitor.
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        DirectoryMonitor monitor(directory.path().c_str());
        change.change();
        std::size_t index = 99;
        EXPECT_TRUE(waitForEvent(monitor, index));
        EXPECT_EQ(index, 0u);
    }
}

TEST(DirectoryMonitor, EventsOfLongNamesAreReadAndTheIndexNamesThePath) {
    TemporaryDirectory first;
    TemporaryDirectory second;
    const char* paths[] = {first.path().c_str(), second.path().c_str()};
    qxerr::Status status;
    DirectoryMonitor monitor(paths, 2, status);
    ASSERT_EQ(status.code, 0);
    // An inotify event carries the file name behind its fixed part, and a read fails if the buffer
    // cannot hold the next event. A name of 200 characters shows that the monitor leaves room for
    // it.
    std::ofstream(second.path() / std::string(200, 'n'));
    std::size_t index = 99;
    EXPECT_TRUE(waitForEvent(monitor, index));
    EXPECT_EQ(index, 1u);
}

TEST(DirectoryMonitor, AMissingPathFailsAtTheWatchAndLeavesNoDescriptorOpen) {
    const std::size_t before = openDescriptorCount();
    const char* paths[] = {"/nonexistent/qx-6634"};
    qxerr::Status status;
    { DirectoryMonitor monitor(paths, 1, status); }
    EXPECT_EQ(status.code, -52008);
    const std::string detail = status.detailText();
    EXPECT_NE(detail.find(R"("line":429)"), std::string::npos) << detail;
    EXPECT_NE(detail.find(R"("api":"errno")"), std::string::npos) << detail;
    EXPECT_EQ(openDescriptorCount(), before);

    EXPECT_THROW(DirectoryMonitor("/nonexistent/qx-6634"), qxerr::Exception);
    // A constructor that throws gets no destructor call, so what it had opened must be closed
    // while the exception leaves it.
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(DirectoryMonitor, AFailedInotifyCreationClosesThePipe) {
    rlimit original{};
    ::getrlimit(RLIMIT_NOFILE, &original);
    const std::size_t open = openDescriptorCount();
    // Room for the two pipe ends but not for inotify: the limit sits just above the second free number.
    std::set<int> used;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        used.insert(std::stoi(entry.path().filename().string()));
    const int listing = ::dup(0);  // the lowest free number, which the listing itself held
    ::close(listing);
    used.erase(listing);
    // Finds the limit that leaves two numbers free. With 0, 1 and 2 in use, 3 and 4 are counted as
    // free and the loop ends at 5; a limit of 5 allows the numbers 0 to 4, so the pipe fits and
    // inotify does not.
    int free = 0;
    int number = 0;
    for (; free < 2; ++number)
        if (!used.count(number))
            ++free;
    // Only the soft limit is lowered, so the process may raise it again. It has to be restored
    // before the descriptors are counted, as the listing needs one itself.
    rlimit tight = original;
    tight.rlim_cur = static_cast<rlim_t>(number);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    qxerr::Status status;
    const char* paths[] = {"/tmp"};
    { DirectoryMonitor monitor(paths, 1, status); }
    ::setrlimit(RLIMIT_NOFILE, &original);
    EXPECT_EQ(status.code, -52008);
    // The line in the detail tells this failure from that of adding a watch, which has the same
    // code but reports 429.
    EXPECT_NE(std::string(status.detailText()).find(R"("line":399)"), std::string::npos)
        << status.detailText();
    EXPECT_EQ(openDescriptorCount(), open);
}

TEST(DirectoryMonitor, AWaitOnAFailedStatusDoesNothing) {
    TemporaryDirectory directory;
    DirectoryMonitor monitor(directory.path().c_str());
    qxerr::Status status;
    // A failure already in the status must survive: the wait returns at once and leaves the -1 in
    // place.
    qxerr::Status::setCode(status, -1);
    EXPECT_FALSE(monitor.wait(kEventTimeoutMs, nullptr, status));
    EXPECT_EQ(status.code, -1);
}

}  // namespace
}  // namespace qxafa
