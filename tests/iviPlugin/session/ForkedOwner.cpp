// An application that owns a session on a listed board and forks: forked-owner <shared-state folder>.
// Spoken to line by line:
//   race <milliseconds>  (opens PXI1Slot2 and forks; parent and child each open PXI1Slot3, hold it 2 ms
//                         and close it, again and again for that long)
//                                       ->  race <times both held it> <opens> <first code but 0 and in use>
//   kill-child  (opens PXI1Slot2 and forks a child that opens and closes PXI1Slot3, takes the session
//                table's lock as an open does, and is killed and reaped there; the parent then keeps still)
//                                       ->  killed
//   threaded-fork <rounds>  (opens PXI1Slot2; three threads open a call and close PXI1Slot3 to PXI1Slot5
//                            again and again; each round forks a child that calls on the parent's session
//                            of PXI1Slot2, then opens a session of its own on PXI1Slot6 and calls on it)
//                                       ->  threaded-fork <rounds whose child's own session answered>
//                                           <first unexpected answer, or "-">
//   helper-and-hold  (opens PXI1Slot2, forks a helper that only sleeps and never calls the driver, then
//                     takes the session table's lock as an open does and keeps still: the caller kills it
//                     there)
//                                       ->  holding <helper's pid>
//   quit   (calls exit())
// Children end by _exit. The closers at exit wait 300 ms, a lock of the table 10 s.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/LockWait.h"
#include "iviPlugin/session/SessionCallFrame.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "tests/iviPlugin/session/ListedBoardsApplication.h"
#include "tests/support/StatusCodes.h"

namespace {

// What parent and child count together, in memory they share.
struct RaceCounts {
    std::atomic<int> holders{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> opens{0};
    std::atomic<int> otherCode{0};
};

ViSession& keptSession() {
    static ViSession owned = VI_NULL;
    return owned;
}

void keepOpenSession() {
    if (keptSession() == VI_NULL && qxtest::openListedBoard("PXI1Slot2", "", keptSession()) != 0)
        std::cout << "could not open PXI1Slot2" << std::endl;
}

void raceFor(std::chrono::milliseconds length, RaceCounts& counts) {
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
        ViSession vi = VI_NULL;
        const std::int32_t code = qxtest::openListedBoard("PXI1Slot3", "", vi);
        if (code != 0) {
            int none = 0;
            if (code != qxtest::kIviAlreadyInitialized)
                counts.otherCode.compare_exchange_strong(none, code);
            continue;
        }
        ++counts.opens;
        if (counts.holders.fetch_add(1) > 0)
            ++counts.overlaps;
        ::usleep(2000);
        --counts.holders;
        qxtest::closeListedBoard(vi);
    }
}

void race(std::chrono::milliseconds length) {
    keepOpenSession();
    void* shared =
        ::mmap(nullptr, sizeof(RaceCounts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto* counts = new (shared) RaceCounts;
    const pid_t child = ::fork();
    raceFor(length, *counts);
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    std::cout << "race " << counts->overlaps << " " << counts->opens << " " << counts->otherCode << std::endl;
}

void killChildHoldingTheTable() {
    keepOpenSession();
    int ends[2];
    if (::pipe(ends) != 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        ViSession vi = VI_NULL;
        if (qxtest::openListedBoard("PXI1Slot3", "", vi) == 0)
            qxtest::closeListedBoard(vi);
        qxerr::Status status;
        qxslid::SessionInformationManager* manager =
            qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
        qxslid::LockGuard held(*manager, status);
        (void)!::write(ends[1], "h", 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    (void)!::read(ends[0], &held, 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::cout << "killed" << std::endl;
}

void forkHelperAndHoldTheTable() {
    keepOpenSession();
    const pid_t helper = ::fork();
    if (helper == 0) {
        for (;;)
            ::pause();
    }
    qxerr::Status status;
    qxslid::SessionInformationManager* manager =
        qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
    qxslid::LockGuard held(*manager, status);
    std::cout << "holding " << helper << std::endl;
    for (;;)
        ::pause();
}

ViStatus callOn(ViSession vi) {
    using namespace qxVelmarQXFgenPlugin;
    return sessionCall::onSession<sessionCall::Hook::skip>(vi, [](Session&) { return VI_SUCCESS; });
}

void openCallAndClose(const std::string& board, const std::atomic<bool>& stop) {
    while (!stop) {
        ViSession vi = VI_NULL;
        if (qxtest::openListedBoard(board, "", vi) != 0)
            continue;
        callOn(vi);
        qxtest::closeListedBoard(vi);
    }
}

// What the child answers: the code of its call on its parent's session, and then the codes of its own open
// and of its call and close there.
struct OwnAnswer {
    std::int32_t open = 1;
    std::int32_t own = 1;
};

OwnAnswer openAndCallInChild() {
    OwnAnswer answer;
    ViSession vi = VI_NULL;
    answer.open = qxtest::openListedBoard("PXI1Slot6", "", vi);
    answer.own = answer.open == 0 ? callOn(vi) : 1;
    if (answer.open == 0)
        answer.own = answer.own != 0 ? answer.own : qxtest::closeListedBoard(vi);
    return answer;
}

template <class Answer>
bool readWithin(int fd, std::chrono::milliseconds wait, Answer& answer) {
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, static_cast<int>(wait.count())) == 1 &&
           ::read(fd, &answer, sizeof answer) == sizeof answer;
}

// What one child forked amid the parent's calls answered: its inherited call's code (within a wait far longer
// than a refusal takes: it waits for no lock of the parent's threads), and its own session's codes.
struct ChildAnswer {
    bool inheritedAnswered = false;
    std::int32_t inherited = 1;
    bool ownAnswered = false;
    OwnAnswer own;
};

ChildAnswer forkAndAsk() {
    ChildAnswer answer;
    int ends[2];
    if (::pipe(ends) != 0)
        return answer;
    const pid_t child = ::fork();
    if (child == 0) {
        const std::int32_t inherited = callOn(keptSession());
        (void)!::write(ends[1], &inherited, sizeof inherited);
        const OwnAnswer own = openAndCallInChild();
        (void)!::write(ends[1], &own, sizeof own);
        ::_exit(0);
    }
    ::close(ends[1]);
    answer.inheritedAnswered = readWithin(ends[0], std::chrono::seconds(30), answer.inherited);
    // Shorter than the lock wait: a child the parent's threads keep from the table that long on a busy
    // machine is refused as the wait ends, which is the lock's bound, not a fault of the child's open.
    answer.ownAnswered = answer.inheritedAnswered &&
                         readWithin(ends[0], qxfiles::kLockWait - std::chrono::seconds(2), answer.own);
    ::close(ends[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return answer;
}

// The address and thread sanitizers' run-times lock allocators of their own, without the fork handlers the
// C library has: a child forked while a parent's thread allocates can wait on such a lock before its first
// call answers. Built without them, every child's inherited call answers.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kRunTimeMayHoldTheChild = true;
#else
constexpr bool kRunTimeMayHoldTheChild = false;
#endif

std::string unexpected(const ChildAnswer& answer) {
    if (!answer.inheritedAnswered)
        return kRunTimeMayHoldTheChild ? "" : "inherited:none";
    if (answer.inherited != qxtest::kIviInvalidSessionHandle)
        return "inherited:" + std::to_string(answer.inherited);
    if (!answer.ownAnswered)
        return kRunTimeMayHoldTheChild ? "" : "own:none";
    if (answer.own.open != 0 || answer.own.own != 0)
        return "own:" + std::to_string(answer.own.open) + "," + std::to_string(answer.own.own);
    return {};
}

void threadedFork(int rounds) {
    keepOpenSession();
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (const char* board : {"PXI1Slot3", "PXI1Slot4", "PXI1Slot5"})
        threads.emplace_back([board, &stop] { openCallAndClose(board, stop); });
    int ownAnswered = 0;
    std::string first;
    for (int round = 0; round < rounds; ++round) {
        ::usleep(3000);
        const ChildAnswer answer = forkAndAsk();
        ownAnswered += answer.ownAnswered ? 1 : 0;
        if (first.empty())
            first = unexpected(answer);
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    std::cout << "threaded-fork " << ownAnswered << " " << (first.empty() ? "-" : first) << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    qxtest::setUpListedBoardsApplication(argv[1]);
    // Parent and child hold the table by turns, as long as a busy machine makes them.
    qxfiles::testing::setLockWait(qxfiles::kLockWait);
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "race") {
            long milliseconds = 0;
            words >> milliseconds;
            race(std::chrono::milliseconds(milliseconds));
        } else if (command == "threaded-fork") {
            int rounds = 0;
            words >> rounds;
            threadedFork(rounds);
        } else if (command == "kill-child") {
            killChildHoldingTheTable();
        } else if (command == "helper-and-hold") {
            forkHelperAndHoldTheTable();
        }
    }
    std::exit(0);
}
