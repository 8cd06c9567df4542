// An application that owns a session on a listed board and forks: forked-owner <shared-state folder>.
// Spoken to line by line:
//   race <milliseconds>  (opens PXI1Slot2 and forks; parent and child each open PXI1Slot3, hold it 2 ms
//                         and close it, again and again for that long)
//                                       ->  race <times both held it> <opens> <first code but 0 and in use>
//   kill-child  (opens PXI1Slot2 and forks a child that opens and closes PXI1Slot3, takes the session
//                table's lock as an open does, and is killed and reaped there; the parent then keeps still)
//                                       ->  killed
//   quit   (calls exit())
// Children end by _exit. The closers at exit wait 300 ms, a lock of the table 1 s.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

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

void keepOpenSession() {
    static ViSession owned = VI_NULL;
    if (owned == VI_NULL && qxtest::openListedBoard("PXI1Slot2", "", owned) != 0)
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
    void* shared = ::mmap(nullptr, sizeof(RaceCounts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    qxtest::setUpListedBoardsApplication(argv[1]);
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "race") {
            long milliseconds = 0;
            words >> milliseconds;
            race(std::chrono::milliseconds(milliseconds));
        } else if (command == "kill-child") {
            killChildHoldingTheTable();
        }
    }
    std::exit(0);
}
