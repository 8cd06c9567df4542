#pragma once

#include <string>

#include "foundation/qxerr/Status.h"
#include "qxslid/processChecker/ProcessChecker.h"

// The lock by which a process that has records in the session table shows every other process that it
// still runs: a read lock (fcntl record lock) on its own file <shared state>/qx-fgen/lock/<processLockName>,
// taken before its first record and held until it ends. The file is made under a temporary name
// ("<processLockName>.<thread>"), locked and only then linked into place, so that its name never leads to
// a file unlocked: a process is judged by that lock alone. The kernel drops it when the process ends, before
// it becomes a zombie, whatever pid namespace either process runs in; a child made by fork does not
// inherit it, and a process whose number came back holds none of it. Record locks of a process all go
// when it closes any descriptor of their file, so this process never opens its own file but once. Any
// thread may call.
namespace qxslid {

// "qxVelmarQXFgenPluginProcess_<pid>_<low 32 bits of its identity number>", each as signed 32-bit, as the
// names of a session's auto-close objects end; the pid is the one the mounted /proc gives
// (currentProcessInfo).
std::string processLockName(const ProcessInfo& process);

enum class ProcessLockState {
    // A process holds it: the process runs. So is a file of this very process, and one that cannot be
    // opened (a file not seen is not a process gone).
    held,
    // Nobody holds it: the process has ended.
    free,
    // There is no such file: the process has ended (its file was removed once it had), or never held one.
    missing,
};

ProcessLockState processLockState(const ProcessInfo& process);

// Makes this process (self) hold the lock of its file, made when missing, and again once its name no
// longer leads to the file held. The lock of a remover holding the file is waited for by the lock wait of
// the shared state, then -52007 naming the file.
void holdProcessLock(const ProcessInfo& self, qxerr::Status& status);

// Removes this process's file and lets its lock go, once no record names this process (a clean exit).
// Nothing in a child made by fork that took no file of its own: it holds none of its parent's.
void removeOwnProcessLock();

// Removes the files of processes that no longer hold their lock, their temporary ones too: a file is
// removed only under a lock of the remover's, so that a process taking its own meanwhile finds its name
// gone and makes it again.
void removeProcessLocksOfGoneProcesses();

}  // namespace qxslid
