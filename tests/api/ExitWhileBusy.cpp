// An application that ends while the loaded plug-in still has work: exit-while-busy <plug-in library>
// <shared-state folder> <scenario> [<file>]. Scenarios:
//   call-in-flight             a second thread commits standard-function changes on a simulated session in a
//                              loop while main calls exit();
//   listed-call-in-flight      as call-in-flight, on a session closable from any process of a board the
//                              system configuration lists (simulated there), which its watcher thread
//                              watches and the session table records;
//   calibration-session-open   main returns with a simulated calibration session still open;
//   lock-held                  a second thread takes the session's lock (LockSession) and keeps it while main
//                              calls exit();
//   lock-released              as lock-held, but the thread releases the lock 300 ms after main calls exit()
//                              and ends the process with 7 at once when that release is refused;
//   lock-loops                 main and three threads take and release the session's lock (LockSession,
//                              UnlockSession) in a loop for a while, all are joined, and main calls exit()
//                              holding nothing; <file> receives the time of that exit() as below;
//   lock-loops-then-held       as lock-loops, but the first thread then takes the lock and keeps it while
//                              main calls exit();
//   unlock-without-the-lock    a thread holds the session's lock while a second thread, holding nothing,
//                              releases it: the refusal must come at once, described in the second
//                              thread's own error information, while the first still holds the lock;
//                              ends with 8 when it does not;
//   fork-child-exits           main opens a session closable from any process of a listed board and forks a
//                              child that opens a simulated session of its own and calls exit(); <file> receives how long the child took, in
//                              nanoseconds. Ends with 11 when the session's auto-close objects changed
//                              meanwhile or when another process's open could not close the session then;
//   open-listed                opens the listed board closable from any process and closes it again;
//                              ends with 12, the open's code on stderr, when the open fails;
//   fork:<kind>                as loop:<kind>, but main forks children one after the other that call exit() at
//                              once; <file> receives how long the slowest took, in nanoseconds;
//   loop:<kind>                two threads call one kind of export in a loop while main calls exit() after a
//                              few of their calls; <file> receives the steady-clock time of that exit() in
//                              nanoseconds. Kinds: open-close, open-sessions-query, attribute-calls,
//                              error-texts, calibration-open-close, calibration-xml-writes.
// Exits 0 when every step before the exit succeeded and nothing failed on the way out.
#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxVelmarCal.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/iviPlugin/session/ConfiguredSimulatedBoard.h"

namespace {

void* plugin = nullptr;
const char* pluginFile = nullptr;
// Not a std::string: that would be destroyed at exit under the looping threads.
const char* sharedStateFolder = nullptr;

template <class Function>
Function* exported(const char* name) {
    auto* found = reinterpret_cast<Function*>(::dlsym(plugin, name));
    if (found == nullptr) {
        std::fprintf(stderr, "%s is not exported\n", name);
        std::_Exit(5);
    }
    return found;
}
#define QX_EXPORTED(name) (*exported<decltype(::name)>(#name))

int callInFlight(const char* options) {
    ViSession vi = VI_NULL;
    if (QX_EXPORTED(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                  options, &vi) != VI_SUCCESS ||
        QX_EXPORTED(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FUNC) != VI_SUCCESS)
        return 4;
    std::atomic<int> commits = 0;
    // Each commit rebuilds the oscillator's lookup buffer from the built-in shape tables and writes
    // attributes through the attribute table. The thread is never joined: exit() ends it.
    std::thread([&] {
        for (int i = 0;; ++i) {
            const ViInt32 shape = i % 2 == 0 ? QXFGEN_VAL_WFM_SINE : QXFGEN_VAL_WFM_TRIANGLE;
            QX_EXPORTED(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_FUNC_WAVEFORM, shape);
            QX_EXPORTED(qxFgenVelmar_SetAttributeViReal64)
            (vi, "", QXFGEN_ATTR_ARB_GAIN, 0.25 + 0.25 * (i % 2));
            QX_EXPORTED(qxFgenVelmar_Commit)(vi);
            ++commits;
        }
    }).detach();
    while (commits < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::exit(0);
}

constexpr int kLoopingThreads = 2;
constexpr char kSimulated2Channels[] = "Simulate=1,DriverSetup=Model:6634 (2CH)";

ViSession openSimulated() {
    ViSession vi = VI_NULL;
    QX_EXPORTED(qxFgenVelmar_InitWithOptions)
    (const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE, kSimulated2Channels, &vi);
    return vi;
}

// The calls of one kind that each looping thread makes once per turn, on its own session where the kind
// needs one. What they answer does not matter: only the way out does.
struct LoopingKind {
    const char* name;
    bool needsSession;
    void (*turn)(ViSession vi, int i);
};

const LoopingKind kLoopingKinds[] = {
    {"open-close", false,
     [](ViSession, int) {
         const ViSession vi = openSimulated();
         if (vi != VI_NULL)
             QX_EXPORTED(qxFgenVelmar_close)(vi);
     }},
    // No board is configured, so every query is refused and its report translated.
    {"open-sessions-query", false,
     [](ViSession, int) {
         ViChar document[256];
         ViUInt64 needed = 0;
         QX_EXPORTED(qxFgenVelmar_GetOpenSessionsInformation)
         (const_cast<ViRsrc>("PXI1Slot2"), document, sizeof document, &needed);
     }},
    {"attribute-calls", true,
     [](ViSession vi, int i) {
         ViReal64 gain = 0;
         QX_EXPORTED(qxFgenVelmar_SetAttributeViReal64)(vi, "", QXFGEN_ATTR_ARB_GAIN, 0.25 + 0.25 * (i % 2));
         QX_EXPORTED(qxFgenVelmar_GetAttributeViReal64)(vi, "0", QXFGEN_ATTR_ARB_GAIN, &gain);
         ViInt32 mode = 0;
         QX_EXPORTED(qxFgenVelmar_GetAttributeViInt32)(vi, "", QXFGEN_ATTR_OUTPUT_MODE, &mode);
     }},
    // A refused write, then its text read back and the text of its code.
    {"error-texts", true,
     [](ViSession vi, int) {
         QX_EXPORTED(qxFgenVelmar_SetAttributeViReal64)(vi, "", QXFGEN_ATTR_ARB_GAIN, -1e9);
         ViStatus code = VI_SUCCESS;
         ViChar text[1024];
         QX_EXPORTED(qxFgenVelmar_GetError)(vi, &code, sizeof text, text);
         QX_EXPORTED(qxFgenVelmar_error_message)(vi, code, text);
     }},
    {"calibration-open-close", false,
     [](ViSession, int) {
         std::uint64_t session = 0;
         if (QX_EXPORTED(qxVelmarCal_OpenSimulatedSession)(&session, nullptr) == 0)
             QX_EXPORTED(qxVelmarCal_CloseSession)(session, nullptr);
     }},
    {"calibration-xml-writes", false,
     [](ViSession, int i) {
         std::uint64_t session = 0;
         if (QX_EXPORTED(qxVelmarCal_OpenSimulatedSession)(&session, nullptr) != 0)
             return;
         const std::string file =
             std::string(sharedStateFolder) + "/caldata-" + std::to_string(i % 2) + ".xml";
         QX_EXPORTED(qxVelmarCal_CalDataSerializeToXmlFile)(session, file.c_str(), nullptr);
         QX_EXPORTED(qxVelmarCal_CloseSession)(session, nullptr);
     }},
};

void writeDuration(const char* file, std::chrono::nanoseconds duration) {
    std::ofstream(file) << duration.count();
}

void writeExitTime(const char* exitTimeFile) {
    writeDuration(exitTimeFile, std::chrono::steady_clock::now().time_since_epoch());
}

// Starts the looping threads of the kind, which are never joined, and waits for a few of their calls; 0, or
// the code the scenario ends with.
int startLooping(const std::string& kindName) {
    const LoopingKind* kind = nullptr;
    for (const LoopingKind& row : kLoopingKinds) {
        if (kindName == row.name)
            kind = &row;
    }
    if (kind == nullptr)
        return 2;
    static std::atomic<int> turns = 0;
    for (int thread = 0; thread < kLoopingThreads; ++thread) {
        const ViSession vi = kind->needsSession ? openSimulated() : VI_NULL;
        if (kind->needsSession && vi == VI_NULL)
            return 4;
        std::thread([kind, vi] {
            for (int i = 0;; ++i) {
                kind->turn(vi, i);
                ++turns;
            }
        }).detach();
    }
    while (turns < 2 * kLoopingThreads)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}

// exit() ends the looping threads wherever they are.
int loopWhileExiting(const std::string& kindName, const char* exitTimeFile) {
    if (exitTimeFile == nullptr)
        return 2;
    if (const int failed = startLooping(kindName))
        return failed;
    writeExitTime(exitTimeFile);
    std::exit(0);
}

// How long a child forked now took to call exit() and end, cleanly, after what it does first; none when it
// did not.
std::optional<std::chrono::nanoseconds> forkChildThatExits(int (*first)() = [] { return 0; }) {
    const auto forked = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        // A child stuck at its exit goes with its parent when the test gives up on the parent.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::exit(first());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return std::chrono::steady_clock::now() - forked;
}

constexpr int kForkedChildren = 3;

// The children are forked one after the other while the threads loop, most often in the middle of a call.
int loopWhileChildrenExit(const std::string& kindName, const char* childExitTimeFile) {
    if (childExitTimeFile == nullptr)
        return 2;
    if (const int failed = startLooping(kindName))
        return failed;
    std::chrono::nanoseconds longest{0};
    for (int child = 0; child < kForkedChildren; ++child) {
        const std::optional<std::chrono::nanoseconds> took = forkChildThatExits();
        if (!took)
            return 10;
        longest = std::max(longest, *took);
    }
    writeDuration(childExitTimeFile, longest);
    std::exit(0);
}

int exitWhileTheLockIsHeld(bool released) {
    const ViSession vi = openSimulated();
    if (vi == VI_NULL)
        return 4;
    static std::atomic<bool> locked = false;
    static std::atomic<bool> exiting = false;
    std::thread([vi, released] {
        if (QX_EXPORTED(qxFgenVelmar_LockSession)(vi, VI_NULL) != VI_SUCCESS)
            std::_Exit(6);
        locked = true;
        while (!exiting || !released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (QX_EXPORTED(qxFgenVelmar_UnlockSession)(vi, VI_NULL) != VI_SUCCESS)
            std::_Exit(7);
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }).detach();
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    exiting = true;
    std::exit(0);
}

constexpr int kLockingThreads = 3;
constexpr auto kLockLoopTime = std::chrono::seconds(1);

void lockAndUnlockFor(ViSession vi, std::chrono::steady_clock::time_point until) {
    while (std::chrono::steady_clock::now() < until) {
        if (QX_EXPORTED(qxFgenVelmar_LockSession)(vi, VI_NULL) != VI_SUCCESS ||
            QX_EXPORTED(qxFgenVelmar_UnlockSession)(vi, VI_NULL) != VI_SUCCESS)
            std::_Exit(6);
    }
}

// When keepsTheLock, the first thread takes the lock once the others have been joined, keeps it and is never
// joined.
int exitAfterLockLoops(bool keepsTheLock, const char* exitTimeFile) {
    const ViSession vi = openSimulated();
    if (vi == VI_NULL || exitTimeFile == nullptr)
        return 4;
    static std::atomic<bool> othersJoined = false;
    static std::atomic<bool> held = false;
    const auto until = std::chrono::steady_clock::now() + kLockLoopTime;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kLockingThreads; ++thread) {
        threads.emplace_back([vi, until, keeps = keepsTheLock && thread == 0] {
            lockAndUnlockFor(vi, until);
            if (!keeps)
                return;
            while (!othersJoined)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (QX_EXPORTED(qxFgenVelmar_LockSession)(vi, VI_NULL) != VI_SUCCESS)
                std::_Exit(6);
            held = true;
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        });
    }
    lockAndUnlockFor(vi, until);
    if (keepsTheLock)
        threads.front().detach();
    for (std::thread& thread : threads) {
        if (thread.joinable())
            thread.join();
    }
    othersJoined = true;
    while (keepsTheLock && !held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    writeExitTime(exitTimeFile);
    std::exit(0);
}

constexpr ViStatus kNotLocked = static_cast<ViStatus>(0xBFFF009C);

// The holder keeps the lock until the refused release has come back, and gives up after a while so that a
// release that waits for it shows as a late answer rather than a hang.
int unlockWithoutTheLock() {
    const ViSession vi = openSimulated();
    if (vi == VI_NULL)
        return 4;
    std::atomic<bool> locked = false;
    std::atomic<bool> answered = false;
    std::atomic<bool> releasedBeforeTheAnswer = false;
    std::thread holder([&] {
        if (QX_EXPORTED(qxFgenVelmar_LockSession)(vi, VI_NULL) != VI_SUCCESS)
            std::_Exit(6);
        locked = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answered && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        releasedBeforeTheAnswer = !answered;
        QX_EXPORTED(qxFgenVelmar_UnlockSession)(vi, VI_NULL);
    });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const ViStatus refusal = QX_EXPORTED(qxFgenVelmar_UnlockSession)(vi, VI_NULL);
    ViStatus described = VI_SUCCESS;
    ViChar text[1024] = {};
    QX_EXPORTED(qxFgenVelmar_GetError)(VI_NULL, &described, sizeof text, text);
    answered = true;
    holder.join();
    if (refusal != kNotLocked || described != kNotLocked || releasedBeforeTheAnswer) {
        std::fprintf(stderr, "answered %#x, described %#x (%s), %s\n", static_cast<unsigned>(refusal),
                     static_cast<unsigned>(described), text,
                     releasedBeforeTheAnswer ? "only once the holder released" : "while the holder held");
        return 8;
    }
    return QX_EXPORTED(qxFgenVelmar_close)(vi) == VI_SUCCESS ? 0 : 9;
}

constexpr char kListedClosableFromAnyProcess[] = "DriverSetup=AutoCloseBehavior:AnyProcess";

ViStatus openListed(ViSession& vi) {
    qxsysapi::testing::setBoards({qxtest::configuredSimulatedBoard()});
    return QX_EXPORTED(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                     kListedClosableFromAnyProcess, &vi);
}

int openListedAndClose() {
    ViSession vi = VI_NULL;
    const ViStatus opened = openListed(vi);
    if (opened != VI_SUCCESS) {
        std::fprintf(stderr, "the open answered %#x\n", static_cast<unsigned>(opened));
        return 12;
    }
    return QX_EXPORTED(qxFgenVelmar_close)(vi) == VI_SUCCESS ? 0 : 9;
}

// The names of the files of the sessions' auto-close objects, in every folder of the shared state.
std::vector<std::string> autoCloseFiles() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(sharedStateFolder)) {
        const std::string name = file.path().filename().string();
        if (name.find("CrossProcessAutoCloseThread") != std::string::npos)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// This program run anew (not a fork of this process) with `scenario`; its exit status.
int runAsAnotherProcess(const char* scenario) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", "exit-while-busy", pluginFile, sharedStateFolder, scenario, nullptr);
        std::_Exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int forkedChildExits(const char* childExitTimeFile) {
    ViSession vi = VI_NULL;
    if (childExitTimeFile == nullptr || openListed(vi) != VI_SUCCESS)
        return 4;
    const std::vector<std::string> files = autoCloseFiles();
    // A session of its own has the child's exit close sessions and stop watchers, its own only.
    const std::optional<std::chrono::nanoseconds> took =
        forkChildThatExits([] { return openSimulated() == VI_NULL ? 4 : 0; });
    if (!took)
        return 10;
    writeDuration(childExitTimeFile, *took);
    bool kept = true;
    if (autoCloseFiles() != files) {
        std::fprintf(stderr, "the child's exit changed the session's auto-close objects\n");
        kept = false;
    }
    const int other = runAsAnotherProcess("open-listed");
    if (other != 0) {
        std::fprintf(stderr, "another process's open ended with %d\n", other);
        kept = false;
    }
    return kept ? 0 : 11;
}

int calibrationSessionOpen() {
    std::uint64_t session = 0;
    return QX_EXPORTED(qxVelmarCal_OpenSimulatedSession)(&session, nullptr) == 0 && session != 0 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5)
        return 2;
    pluginFile = argv[1];
    sharedStateFolder = argv[2];
    qxrelocations::testing::relocate("sharedstatedir", argv[2]);
    plugin = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 3;
    }
    if (std::strcmp(argv[3], "call-in-flight") == 0)
        return callInFlight("Simulate=1,DriverSetup=Model:6634 (2CH)");
    if (std::strcmp(argv[3], "listed-call-in-flight") == 0) {
        qxsysapi::testing::setBoards({qxtest::configuredSimulatedBoard()});
        return callInFlight("DriverSetup=AutoCloseBehavior:AnyProcess");
    }
    if (std::strncmp(argv[3], "lock-loops", 10) == 0)
        return exitAfterLockLoops(std::strcmp(argv[3], "lock-loops-then-held") == 0,
                                  argc == 5 ? argv[4] : nullptr);
    if (std::strcmp(argv[3], "unlock-without-the-lock") == 0)
        return unlockWithoutTheLock();
    if (std::strncmp(argv[3], "lock-", 5) == 0)
        return exitWhileTheLockIsHeld(std::strcmp(argv[3], "lock-released") == 0);
    if (std::strcmp(argv[3], "fork-child-exits") == 0)
        return forkedChildExits(argc == 5 ? argv[4] : nullptr);
    if (std::strcmp(argv[3], "open-listed") == 0)
        return openListedAndClose();
    if (std::strcmp(argv[3], "calibration-session-open") == 0)
        return calibrationSessionOpen();
    if (std::strncmp(argv[3], "fork:", 5) == 0)
        return loopWhileChildrenExit(argv[3] + 5, argc == 5 ? argv[4] : nullptr);
    if (std::strncmp(argv[3], "loop:", 5) == 0)
        return loopWhileExiting(argv[3] + 5, argc == 5 ? argv[4] : nullptr);
    return 2;
}
