// An application with a session in the session table that closes it or calls exit() while another process
// may hold the table's lock: exit-while-the-table-is-held <shared-state folder> [<lock wait in ms>]. Spoken to
// line by line:
//   open [<board>]  (a session on a board the system configuration holds as simulated, PXI1Slot2 to
//                    PXI1Slot6; PXI1Slot2 when none is named)                    ->  open <code>
//   open-any <board>  (as open, closable from any process)                       ->  open <code>
//   close  (the session the last open made)                                      ->  close <code>
//   limit <bytes>  (no file written past that offset from now on, as on a full disk) ->  limited
//   sessions  (plug-in sessions registered, IVI engine sessions open)             ->  sessions <n> <m>
//   self  (its number in the mounted /proc and its start tick there)           ->  self <pid> <tick>
//   quit   (calls exit())                         ->  closers <ms the closers at exit took>
// The closers at exit wait 300 ms, a lock that other processes share 1 s unless the second argument says.
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "miivi/session/LanguageAccessor.h"
#include "platform/ivi/IviTesting.h"
#include "qxslid/processChecker/ProcessChecker.h"
#include "qxslid/sessionInformationManager/SessionInformationTable.h"
#include "tests/iviPlugin/session/ListedBoardsApplication.h"

namespace {

std::chrono::steady_clock::time_point exitCalledAt;

// Registered before the first open makes the closers, so that it runs once they are done: what the closers
// took, apart from the process's own end (which a sanitizer's work at exit may draw out).
void reportWhatTheClosersTook() {
    const auto took = std::chrono::steady_clock::now() - exitCalledAt;
    std::printf("closers %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qxVelmarQXFgenPlugin;
    if (argc != 2 && argc != 3)
        return 2;
    qxtest::setUpListedBoardsApplication(argv[1],
                                         std::chrono::milliseconds(argc == 3 ? std::stol(argv[2]) : 1000));
    std::atexit(reportWhatTheClosersTook);

    ViSession vi = VI_NULL;
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
        if (line.rfind("open", 0) == 0) {
            std::istringstream words(line);
            std::string command;
            std::string board = "PXI1Slot2";
            words >> command >> board;
            const char* options = command == "open-any" ? "DriverSetup=AutoCloseBehavior:AnyProcess" : "";
            std::cout << "open " << qxtest::openListedBoard(board, options, vi) << std::endl;
        } else if (line == "close") {
            std::cout << "close " << qxtest::closeListedBoard(vi) << std::endl;
        } else if (line.rfind("limit ", 0) == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = std::stoul(line.substr(6));
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::cout << "limited" << std::endl;
        } else if (line == "self") {
            const qxslid::ProcessInfo self = qxslid::currentProcessInfo();
            std::cout << "self " << self.processID << " " << qxslid::readProcessStartTime(self.processID)
                      << std::endl;
        } else if (line == "sessions") {
            std::cout << "sessions " << miivi::sessionRegistry().handles().size() << " "
                      << ivitesting::openSessionCount() << std::endl;
        }
    }
    exitCalledAt = std::chrono::steady_clock::now();
    std::exit(0);
}
