#include "qxslid/processChecker/ProcessChecker.h"

#include <fcntl.h>
#include <sys/stat.h>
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

std::uint64_t mixed(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// The inode of the pid namespace the process runs in, which tells apart two namespaces that show one
// process number; 0 where the kernel shows none.
std::uint64_t pidNamespaceInode() {
    struct stat namespaceFile {};
    return ::stat("/proc/self/ns/pid", &namespaceFile) == 0 ? namespaceFile.st_ino : 0;
}

// The boot's random id, which tells apart a process of this boot from one of the last with the same number
// and start tick; 0 where the kernel gives none.
std::uint64_t bootId() {
    char text[64] = {};
    const int descriptor = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    const ssize_t length = ::read(descriptor, text, sizeof text - 1);
    ::close(descriptor);
    std::uint64_t id = 0;
    for (ssize_t at = 0; at < length; ++at)
        id = mixed(id ^ static_cast<unsigned char>(text[at]));
    return id;
}

}  // namespace

std::uint64_t processIdentityNumber(std::int64_t processID, std::uint64_t startTick) {
    static const std::uint64_t boot = bootId();
    std::uint64_t number = mixed(
        pidNamespaceInode() ^ mixed(boot ^ mixed(static_cast<std::uint64_t>(processID) ^ mixed(startTick))));
    // The names of the process's files carry the low half, which names no process when it is 0.
    if (static_cast<std::uint32_t>(number) == 0)
        number |= 1;
    return number;
}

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
    const std::uint64_t startTick = processID > 0 ? readProcessStartTime(processID) : 0;
    if (startTick == 0)
        return {};
    return {processID, processIdentityNumber(processID, startTick)};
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
