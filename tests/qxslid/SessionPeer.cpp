// A second process for the cross-process session tests: it opens and closes sessions through the
// session-information manager as the driver does, on commands read line by line from its input, and
// answers one line per command (and one line whenever its close function runs).
//
//   open <handle> <device> <channels> <priority> <autoClose>  ->  status <code>
//   close <handle>                                            ->  status <code>
//   identity                                                  ->  identity <pid> <start time>
//   hold                       (takes the manager's lock)    ->  held
//   release                    (lets the lock of hold go)     ->  released
//   lock <name>                (takes the cross-process mutex of that name) ->  locked <code>
//   unlock                     (lets the mutex of lock go)    ->  unlocked
//   wait <milliseconds>        (how long a cross-process lock waits from now on) -> waiting
//   stress <seed> <iterations> <keep open at the end: 0/1>    ->  stress <violations> <first violation>
//   churn <seed> <iterations>  (closes all at the end)         ->  churn <codes met, comma-separated>
//   view <device>  (records, then waits for a line under the lock) ->  viewing <count>, then names <names>
//   quit                                                      ->  bye
//   (any time) closed <handle> <watcher|caller>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "qxslid/utilities/MutexCrossProcess.h"
#include "tests/qxslid/TableDevice.h"
#include "tests/support/StatusCodes.h"

namespace {

using namespace qxslid;

constexpr std::int32_t kTimeout = -52007;

pthread_t mainThread;
std::mutex openMutex;
std::set<std::uint32_t> openSessions;

void say(const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

// Fetched before the manager's lock is taken, never under it: the holder's mutex comes first.
SessionInformationManager& manager() {
    qxerr::Status status;
    SessionInformationManager* found = getSessionInformationManager(sessionInformationResources(), status);
    if (!found) {
        say("error " + std::to_string(status.code));
        std::_Exit(3);
    }
    return *found;
}

DeviceIdentifier device(std::uint32_t number) {
    return qxslidtest::tableDevice(number);
}

std::int32_t closeSession(std::uint32_t handle, CloseClaimInterface* claim = nullptr) {
    if (!claimedOrOwn(claim))
        return -1;
    qxerr::Status status;
    SessionInformationManager& sessions = manager();
    LockGuard guard(sessions, status);
    sessions.removeSessionForCurrentProcess(guard, handle, status);
    {
        std::lock_guard<std::mutex> lock(openMutex);
        openSessions.erase(handle);
    }
    say("closed " + std::to_string(handle) +
        (pthread_equal(pthread_self(), mainThread) ? " caller" : " watcher"));
    return status.code;
}

std::int32_t openSession(std::uint32_t handle, std::uint32_t deviceNumber, std::uint64_t channels,
                         std::int32_t priority, std::int32_t autoClose) {
    qxerr::Status status;
    SessionInformationManager& sessions = manager();
    LockGuard guard(sessions, status);
    sessions.setCloseFunction(guard, closeSession, status);
    sessions.reserveForCurrentProcess(guard, device(deviceNumber), qxtest::kIviAlreadyInitialized,
                                      kSessionOnChannels, channels, priority, status);
    SessionDescription description;
    description.device = device(deviceNumber);
    description.identity.sessionHandle = handle;
    description.autoCloseBehavior = autoClose;
    description.channels = channels;
    description.deviceChannelCount = 4;
    description.priority = priority;
    sessions.addSessionForCurrentProcess(guard, description, "PXI1Slot2", nullptr, status);
    if (!status.isError()) {
        std::lock_guard<std::mutex> lock(openMutex);
        openSessions.insert(handle);
    }
    return status.code;
}

// Under the lock, every session this process holds open has exactly one record, and no record of this
// process is of a closed session.
std::string checkOwnRecords() {
    qxerr::Status status;
    SessionInformationManager& table = manager();
    LockGuard guard(table, status);
    std::multiset<std::uint32_t> recorded;
    for (std::uint32_t number = 0; number < 2; ++number) {
        std::vector<SessionInfoView> sessions;
        table.getSessions(guard, device(number), sessions, status);
        for (const SessionInfoView& session : sessions)
            if (session.identity().registeringProcess.processID == ::getpid())
                recorded.insert(session.sessionHandle());
    }
    if (status.isError())
        return "walk failed " + std::to_string(status.code);
    std::lock_guard<std::mutex> lock(openMutex);
    if (recorded != std::multiset<std::uint32_t>(openSessions.begin(), openSessions.end()))
        return "records " + std::to_string(recorded.size()) + " open " + std::to_string(openSessions.size());
    return {};
}

std::uint32_t anyOpenSession() {
    std::lock_guard<std::mutex> lock(openMutex);
    return openSessions.empty() ? 0 : *openSessions.begin();
}

void closeAll() {
    while (const std::uint32_t victim = anyOpenSession())
        closeSession(victim);
}

struct Step {
    bool closed;
    std::int32_t code;
};

// A close of a session of this process (one time in three, when it has one) or an open of a new one,
// on one of two boards, with a random auto-close behaviour.
Step randomStep(std::mt19937& random, std::uint32_t& nextHandle) {
    if (random() % 3 == 0) {
        const std::uint32_t victim = anyOpenSession();
        return {true, victim ? closeSession(victim) : 0};
    }
    const std::uint32_t handle = nextHandle++;
    return {false, openSession(handle, random() % 2, 1u << (random() % 4), 0,
                               static_cast<std::int32_t>(random() % 3))};
}

void stress(unsigned seed, int iterations, bool keepOpen) {
    std::mt19937 random(seed);
    int violations = 0;
    std::string first;
    const auto note = [&](const std::string& what) {
        if (what.empty())
            return;
        if (violations++ == 0)
            first = what;
    };
    std::uint32_t nextHandle = 1;
    for (int i = 0; i < iterations; ++i) {
        const Step step = randomStep(random, nextHandle);
        // A watcher that is not scheduled within its second leaves -52007; the record goes all the same.
        if (step.code != 0 && step.code != kTimeout &&
            (step.closed || step.code != qxtest::kIviAlreadyInitialized))
            note(std::string(step.closed ? "close" : "open") + " gave " + std::to_string(step.code));
        note(checkOwnRecords());
    }
    if (!keepOpen)
        closeAll();
    note(checkOwnRecords());
    say("stress " + std::to_string(violations) + " " + (first.empty() ? "-" : first));
}

// Opens and closes as stress does, and walks the table after each step, checking nothing: another
// process may be damaging the table meanwhile. Tells every code met.
void churn(unsigned seed, int iterations) {
    std::mt19937 random(seed);
    std::set<std::int32_t> codes;
    std::uint32_t nextHandle = 1;
    for (int i = 0; i < iterations; ++i) {
        codes.insert(randomStep(random, nextHandle).code);
        qxerr::Status status;
        SessionInformationManager& table = manager();
        LockGuard guard(table, status);
        std::vector<SessionInfoView> sessions;
        table.getSessions(guard, device(0), sessions, status);
        codes.insert(status.code);
    }
    closeAll();
    std::string text;
    for (const std::int32_t code : codes)
        text += (text.empty() ? "" : ",") + std::to_string(code);
    say("churn " + text);
}

// Holds the lock over a walk and the use of its records, as a reader of the table does, while the test
// changes the table's files in between.
void viewSlowly(std::uint32_t deviceNumber) {
    qxerr::Status status;
    SessionInformationManager& table = manager();
    LockGuard guard(table, status);
    std::vector<SessionInfoView> sessions;
    table.getSessions(guard, device(deviceNumber), sessions, status);
    say("viewing " + std::to_string(sessions.size()) + " " + std::to_string(status.code));
    std::string go;
    std::getline(std::cin, go);
    std::string names;
    for (const SessionInfoView& session : sessions)
        names += std::string(session.resourceName()) + " ";
    say("names " + names);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    mainThread = pthread_self();
    qxrelocations::testing::relocate("sharedstatedir", argv[1]);
    qxsysq::testing::rebuildRelocationTable();
    std::string line;
    std::unique_ptr<LockGuard> held;
    std::unique_ptr<MutexCrossProcess> named;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "open") {
            std::uint32_t handle, deviceNumber;
            std::uint64_t channels;
            std::int32_t priority, autoClose;
            words >> handle >> deviceNumber >> channels >> priority >> autoClose;
            say("status " + std::to_string(openSession(handle, deviceNumber, channels, priority, autoClose)));
        } else if (command == "close") {
            std::uint32_t handle;
            words >> handle;
            say("status " + std::to_string(closeSession(handle)));
        } else if (command == "identity") {
            qxerr::Status status;
            const ProcessInfo self =
                sessionInformationResources().processChecker().getCurrentProcessInfo(status);
            say("identity " + std::to_string(self.processID) + " " + std::to_string(self.startTime));
        } else if (command == "hold") {
            static qxerr::Status holdStatus;
            held = std::make_unique<LockGuard>(manager(), holdStatus);
            say("held");
        } else if (command == "release") {
            held.reset();
            say("released");
        } else if (command == "lock") {
            std::string name;
            words >> name;
            qxerr::Status status;
            named = std::make_unique<MutexCrossProcess>(name.c_str(), status);
            named->lock(status);
            say("locked " + std::to_string(status.code));
        } else if (command == "unlock") {
            named.reset();
            say("unlocked");
        } else if (command == "wait") {
            long milliseconds = 0;
            words >> milliseconds;
            qxfiles::testing::setLockWait(std::chrono::milliseconds(milliseconds));
            say("waiting");
        } else if (command == "stress") {
            unsigned seed;
            int iterations, keepOpen;
            words >> seed >> iterations >> keepOpen;
            stress(seed, iterations, keepOpen != 0);
        } else if (command == "churn") {
            unsigned seed;
            int iterations;
            words >> seed >> iterations;
            churn(seed, iterations);
        } else if (command == "view") {
            std::uint32_t deviceNumber;
            words >> deviceNumber;
            viewSlowly(deviceNumber);
        } else if (command == "quit") {
            break;
        }
    }
    held.reset();
    say("bye");
    return 0;
}
