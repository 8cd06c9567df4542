#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"

namespace qxslid {

// One process instance: its id as the mounted /proc shows it, and a number that no other process shares,
// now or after a reboot (processIdentityNumber), kept in the field that once held its start time (the
// table's records keep that layout). {0, 0} names no process.
struct ProcessInfo {
    std::int64_t processID = 0;
    std::uint64_t startTime = 0;

    bool operator==(const ProcessInfo&) const = default;
};

static_assert(sizeof(ProcessInfo) == 16);

// Tells whether a process instance still runs. Stateless; any thread may call.
class ProcessCheckerInterface {
public:
    virtual ~ProcessCheckerInterface() = default;
    // True when the status already holds an error (the process is assumed alive).
    virtual bool isAlive(std::int64_t processID, std::uint64_t startTime, qxerr::Status& status) = 0;
    // The number of the calling process in the mounted /proc (0 when it does not show it).
    virtual int getCurrentProcessId() = 0;
    // {0, 0} and -52003 when the start time cannot be read.
    virtual ProcessInfo getCurrentProcessInfo(qxerr::Status& status) = 0;
    // Makes this process hold the lock by which isAlive sees it run, before a record names it.
    virtual void holdLockOfCurrentProcess(qxerr::Status& status) = 0;
};

class ProcessChecker final : public ProcessCheckerInterface {
public:
    bool isAlive(std::int64_t processID, std::uint64_t startTime, qxerr::Status& status) override;
    int getCurrentProcessId() override;
    ProcessInfo getCurrentProcessInfo(qxerr::Status& status) override;
    void holdLockOfCurrentProcess(qxerr::Status& status) override;
};

// Whether the process instance of that id and start time may still run, the one rule of the session table,
// its cleanups and its close requests: a process runs while it holds its lock (ProcessLock.h), whatever pid
// namespace it or the caller runs in, and has ended once it holds it no longer (a zombie too) or has no
// lock file at all. A lock file that cannot be opened counts as held (a file not seen is not a process
// gone).
bool processMayRun(std::int64_t processID, std::uint64_t startTime);

// The calling process as the mounted /proc names it (its /proc/self), whatever pid namespace it runs in:
// in a namespace of its own without a /proc of its own getpid() is another process's number there.
// {0, 0} when /proc does not show it.
ProcessInfo currentProcessInfo();

// The identity number of the process of that id and start tick that runs this code: a mix of both with the
// inode of its pid namespace and the boot's id, nothing secret, as it is written where other users read it.
// Two processes that /proc shows with one id and one start tick (each process 1 of a pid namespace with a
// /proc of its own, or a process of the next boot) have different ones; every copy of the driver in one
// process has the same one, and a child made by fork has its own, as its id differs from its parent's.
// Its low 32 bits are never 0.
std::uint64_t processIdentityNumber(std::int64_t processID, std::uint64_t startTick);

// Field 22 of /proc/<pid>/stat, counted after the last ')' so that a command name holding blanks or
// parentheses does not move it; 0 when it cannot be read.
std::uint64_t readProcessStartTime(std::int64_t processID);

}  // namespace qxslid
