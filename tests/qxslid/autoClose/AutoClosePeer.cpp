// A second process for the auto-close tests, run as a user of its own: started by root with a user, a
// group and a umask, it takes them first, then watches sessions, asks for their close or plants objects
// under names, on commands read line by line from its input, answering one line per command (and one
// line whenever its close function runs).
//
//   watch <handle>                  ->  status <code>
//   close <handle> <pid> <start>    ->  status <code>     (a close from any process)
//   plant <kind> <path> [<target>]  ->  planted <errno>   (directory, file, fifo, link, semaphore)
//   self                            ->  self <pid> <start>  (its identity in the session table)
//   quit                            ->  bye
//   (any time) closed <handle>
//
// Arguments: <shared-state directory> <user> <group> <umask in octal>
#include <fcntl.h>
#include <grp.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "qxslid/SessionBehaviors.h"
#include "tests/qxslid/autoClose/AutoCloseParts.h"

namespace {

using namespace qxslid;

constexpr char kSemaphorePrefix[] = "/dev/shm/sem.";

void say(const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

std::int32_t announceClose(std::uint32_t handle, CloseClaimInterface* claim) {
    if (!claimedOrOwn(claim))
        return -1;
    say("closed " + std::to_string(handle));
    return 0;
}

bool becomeUser(uid_t user, gid_t group, mode_t mask) {
    ::umask(mask);
    if (::getuid() != 0)
        return true;
    return ::setgroups(1, &group) == 0 && ::setresgid(group, group, group) == 0 &&
           ::setresuid(user, user, user) == 0;
}

// 0 when the object is in place, open to everyone.
int plant(const std::string& kind, const std::string& path, const std::string& target) {
    int result = -1;
    if (kind == "directory") {
        result = ::mkdir(path.c_str(), 0777);
    } else if (kind == "file") {
        const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        result = file < 0 ? -1 : ::ftruncate(file, 4);
        if (file >= 0)
            ::close(file);
    } else if (kind == "fifo") {
        result = ::mkfifo(path.c_str(), 0666);
    } else if (kind == "link") {
        result = ::symlink(target.c_str(), path.c_str());
    } else if (kind == "semaphore" && path.rfind(kSemaphorePrefix, 0) == 0) {
        const std::string name = "/" + path.substr(sizeof kSemaphorePrefix - 1);
        sem_t* semaphore = ::sem_open(name.c_str(), O_CREAT | O_EXCL, 0666, 1);
        result = semaphore == SEM_FAILED ? -1 : ::sem_close(semaphore);
    } else {
        errno = EINVAL;
    }
    if (result == 0)
        result = kind == "link" ? 0 : ::chmod(path.c_str(), kind == "directory" ? 0777 : 0666);
    return result == 0 ? 0 : errno;
}

// Made when first used: a planter outside the install's group could not make it.
AutoCloseManager& manager(std::unique_ptr<qxslidtest::AutoCloseParts>& watching) {
    if (!watching) {
        watching = std::make_unique<qxslidtest::AutoCloseParts>();
        watching->manager.setCloseFunction(announceClose, watching->status);
        if (watching->status.isError()) {
            say("error " + std::to_string(watching->status.code));
            std::_Exit(3);
        }
    }
    return watching->manager;
}

SessionIdentity identityOf(std::uint32_t handle, std::int64_t processID, std::uint64_t startTime) {
    SessionIdentity identity;
    identity.sessionHandle = handle;
    identity.ownerProcess = identity.registeringProcess = {processID, startTime};
    return identity;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    if (!becomeUser(static_cast<uid_t>(std::atol(argv[2])), static_cast<gid_t>(std::atol(argv[3])),
                    static_cast<mode_t>(std::strtol(argv[4], nullptr, 8))))
        return 3;
    qxrelocations::testing::relocate("sharedstatedir", argv[1]);
    qxsysq::testing::rebuildRelocationTable();

    qxerr::Status status;
    const ProcessInfo self = ProcessChecker().getCurrentProcessInfo(status);
    std::unique_ptr<qxslidtest::AutoCloseParts> watching;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "watch") {
            std::uint32_t handle = 0;
            words >> handle;
            qxerr::Status own;
            manager(watching).startWatching(identityOf(handle, self.processID, self.startTime), own);
            say("status " + std::to_string(own.code));
        } else if (command == "close") {
            std::uint32_t handle = 0;
            std::int64_t processID = 0;
            std::uint64_t startTime = 0;
            words >> handle >> processID >> startTime;
            qxerr::Status own;
            manager(watching).closeSession(identityOf(handle, processID, startTime), kAutoCloseFromAnyProcess,
                                           own);
            say("status " + std::to_string(own.code));
        } else if (command == "plant") {
            std::string kind, path, target;
            words >> kind >> path >> target;
            say("planted " + std::to_string(plant(kind, path, target)));
        } else if (command == "self") {
            say("self " + std::to_string(self.processID) + " " + std::to_string(self.startTime));
        } else if (command == "quit") {
            break;
        }
    }
    watching.reset();
    say("bye");
    return 0;
}
