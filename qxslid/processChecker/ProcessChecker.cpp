#include "qxslid/processChecker/ProcessChecker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qxslid/SetupErrors.h"
#include "qxslid/processChecker/ProcessLock.h"

namespace qxslid {
namespace {

// Field 3 (the state) is the first field after the command name.
constexpr int kFieldsAfterStartTimeFromState = 22 - 3;

// The line of /proc/<pid>/stat; empty when it cannot be read. The command name is at most 64 bytes
// (kernel threads included), the whole line well below the buffer.
std::size_t readStatLine(std::int64_t processID, char* line, std::size_t size) {
    char path[50];
    std::snprintf(path, sizeof path, "/proc/%" PRId64 "/stat", processID);
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    const ssize_t length = ::read(descriptor, line, size - 1);
    ::close(descriptor);
    if (length <= 0)
        return 0;
    line[length] = '\0';
    return static_cast<std::size_t>(length);
}

std::int64_t processIdOfProcSelf() {
    char target[24];
    const ssize_t length = ::readlink("/proc/self", target, sizeof target - 1);
    if (length <= 0)
        return 0;
    target[length] = '\0';
    char* end = nullptr;
    const long long processID = std::strtoll(target, &end, 10);
    return *end == '\0' && processID > 0 ? processID : 0;
}

}  // namespace

std::uint64_t readProcessStartTime(std::int64_t processID) {
    char line[1024];
    if (readStatLine(processID, line, sizeof line) == 0)
        return 0;
    char* cursor = std::strrchr(line, ')');
    if (!cursor)
        return 0;
    ++cursor;
    for (int field = 0; field < kFieldsAfterStartTimeFromState; ++field) {
        cursor += std::strspn(cursor, " ");
        cursor += std::strcspn(cursor, " ");
    }
    cursor += std::strspn(cursor, " ");
    if (*cursor < '0' || *cursor > '9')
        return 0;
    return std::strtoull(cursor, nullptr, 10);
}

bool processMayRun(std::int64_t processID, std::uint64_t startTime) {
    if (processID <= 0 || processID > INT32_MAX)
        return false;
    return processLockState({processID, startTime}) == ProcessLockState::held;
}

ProcessInfo currentProcessInfo() {
    const std::int64_t processID = processIdOfProcSelf();
    const std::uint64_t startTime = processID > 0 ? readProcessStartTime(processID) : 0;
    if (startTime == 0)
        return {};
    return {processID, startTime};
}

bool ProcessChecker::isAlive(std::int64_t processID, std::uint64_t startTime, qxerr::Status& status) {
    return status.isError() || processMayRun(processID, startTime);
}

void ProcessChecker::holdLockOfCurrentProcess(qxerr::Status& status) {
    const ProcessInfo self = getCurrentProcessInfo(status);
    holdProcessLock(self, status);
}

int ProcessChecker::getCurrentProcessId() {
    return static_cast<int>(processIdOfProcSelf());
}

ProcessInfo ProcessChecker::getCurrentProcessInfo(qxerr::Status& status) {
    if (status.isError())
        return {};
    const ProcessInfo self = currentProcessInfo();
    if (self.startTime == 0)
        addElaboration(raiseSoftwareFault(status), status, "Can't read STAT file for current process.");
    return self;
}

}  // namespace qxslid
