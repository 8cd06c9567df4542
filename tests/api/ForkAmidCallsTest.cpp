// Children forked from a thread while other threads of the parent are inside every kind of call: a child's
// call on a handle it inherited is refused as an unknown handle at once, and its own opens answer within the
// waits of the shared table's locks, whatever lock a parent's thread held at the fork.
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "api/include/qxVelmarCal.h"
#include "foundation/files/LockWait.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/iviPlugin/session/ConfiguredSimulatedBoard.h"
#include "tests/support/StatusCodes.h"

namespace {

using std::chrono::milliseconds;

// The synchronisation library is found in the loader's path, as on an installed system, so that the first
// open loads it for the process and no child's open calls the loader; the path is read at a program's start,
// so the test starts itself again with it.
const bool syncLibraryInThePath = [] {
    if (std::getenv("QX_SYNC_LIBRARY_IN_THE_PATH"))
        return true;
    const char* before = std::getenv("LD_LIBRARY_PATH");
    const std::string path = std::string(QX_SYNC_LIBRARY_DIR) + (before ? std::string(":") + before : "");
    ::setenv("LD_LIBRARY_PATH", path.c_str(), 1);
    ::setenv("QX_SYNC_LIBRARY_IN_THE_PATH", "1", 1);
#if defined(__SANITIZE_ADDRESS__)
    // The run-time records each allocation's stack under a lock of its own that spins: a child that finds it
    // held by a parent's thread at the fork runs for ever, and cannot be told from a child at work. Without
    // the record, no allocation takes that lock.
    const char* addressOptions = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS",
             (std::string(addressOptions ? addressOptions : "") + ":malloc_context_size=0").c_str(), 1);
#endif
#if defined(__SANITIZE_THREAD__)
    // A child's own listed session starts its watcher thread, which this run-time refuses by default in a
    // child of a threaded process.
    const char* options = std::getenv("TSAN_OPTIONS");
    ::setenv("TSAN_OPTIONS", (std::string(options ? options : "") + " die_after_fork=0").c_str(), 1);
#endif
    std::ifstream commandLine("/proc/self/cmdline");
    std::vector<std::string> words;
    for (std::string word; std::getline(commandLine, word, '\0');)
        words.push_back(word);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    ::execv("/proc/self/exe", arguments.data());
    return false;
}();

constexpr char kSimulated[] = "Simulate=1,DriverSetup=Model:6634 (2CH)";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerRunTime = true;
#else
constexpr bool kSanitizerRunTime = false;
#endif
// A lock left held shows in a few children of two hundred; an instrumented fork is several times slower, and
// under a sanitizer the run looks for what the sanitizer sees on a child's paths, which fewer children show.
constexpr int kForks = kSanitizerRunTime ? 60 : 200;
constexpr int kMostForks = 5 * kForks;
// A refusal waits for no lock; the child's first one sets up its own error translator, which instrumented
// code does several times slower.
constexpr milliseconds kRefusalWait{kSanitizerRunTime ? 5000 : 1000};

// An own open may wait for the table's lock, which parent's threads take by turns, up to the lock's wait.
constexpr milliseconds kOwnOpenWait = qxfiles::kLockWait + std::chrono::seconds(5);

struct Handles {
    ViSession simulated = VI_NULL;
    ViSession listed = VI_NULL;
    std::uint64_t calibration = 0;
};

ViStatus open(const char* resource, const char* options, ViSession& vi) {
    return QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>(resource), VI_FALSE, VI_FALSE, options,
                                                   &vi);
}

ViStatus attributeRead(ViSession vi) {
    ViInt32 mode = 0;
    return QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", QXFGEN_ATTR_OUTPUT_MODE, &mode);
}

ViStatus openCallAndClose(const char* resource, const char* options) {
    ViSession vi = VI_NULL;
    if (const ViStatus opened = open(resource, options, vi); opened != VI_SUCCESS)
        return opened;
    const ViStatus called = attributeRead(vi);
    const ViStatus closed = QX_PLUGIN(qxFgenVelmar_close)(vi);
    return called != VI_SUCCESS ? called : closed;
}

ViStatus openCalibrationAndWrite(const std::string& file) {
    std::uint64_t session = 0;
    if (const ViStatus opened = QX_PLUGIN(qxVelmarCal_OpenSimulatedSession)(&session, nullptr); opened != 0)
        return opened;
    const ViStatus written = QX_PLUGIN(qxVelmarCal_CalDataSerializeToXmlFile)(session, file.c_str(), nullptr);
    const ViStatus closed = QX_PLUGIN(qxVelmarCal_CloseSession)(session, nullptr);
    return written != 0 ? written : closed;
}

// What a child calls, in this order, each answer awaited at most `wait`.
struct ChildStep {
    const char* name;
    ViStatus expected;
    milliseconds wait;
    ViStatus (*call)(const Handles& inherited);
};

const std::array<ChildStep, 9> kChildSteps{{
    {"attribute read on the inherited simulated session", qxtest::kIviInvalidSessionHandle, kRefusalWait,
     [](const Handles& inherited) { return attributeRead(inherited.simulated); }},
    {"attribute read on the inherited listed session", qxtest::kIviInvalidSessionHandle, kRefusalWait,
     [](const Handles& inherited) { return attributeRead(inherited.listed); }},
    {"lock of the inherited simulated session", qxtest::kIviInvalidSessionHandle, kRefusalWait,
     [](const Handles& inherited) {
         return QX_PLUGIN(qxFgenVelmar_LockSession)(inherited.simulated, VI_NULL);
     }},
    {"close of the inherited listed session", qxtest::kIviInvalidSessionHandle, kRefusalWait,
     [](const Handles& inherited) { return QX_PLUGIN(qxFgenVelmar_close)(inherited.listed); }},
    {"calibration read on the inherited calibration session", qxtest::kIviInvalidSessionHandle, kRefusalWait,
     [](const Handles& inherited) {
         std::uint32_t adc = 0;
         return QX_PLUGIN(qxVelmarCal_ReadCalADC)(inherited.calibration, &adc, nullptr);
     }},
    {"close of the inherited calibration session", qxtest::kIviInvalidSessionHandle, kRefusalWait,
     [](const Handles& inherited) {
         return QX_PLUGIN(qxVelmarCal_CloseSession)(inherited.calibration, nullptr);
     }},
    {"own simulated session", VI_SUCCESS, kOwnOpenWait,
     [](const Handles&) { return openCallAndClose("PXI1Slot7", kSimulated); }},
    {"own listed session", VI_SUCCESS, kOwnOpenWait,
     [](const Handles&) { return openCallAndClose("PXI1Slot6", ""); }},
    {"own calibration session", VI_SUCCESS, kOwnOpenWait,
     [](const Handles&) {
         std::uint64_t session = 0;
         const ViStatus opened = QX_PLUGIN(qxVelmarCal_OpenSimulatedSession)(&session, nullptr);
         return opened != 0 ? opened : QX_PLUGIN(qxVelmarCal_CloseSession)(session, nullptr);
     }},
}};

// The child's answers, one per step, written as each comes; the parent's watchdog waits for each.
[[noreturn]] void answerInChild(int out, const Handles& inherited) {
    for (const ChildStep& step : kChildSteps) {
        const ViStatus answer = step.call(inherited);
        (void)!::write(out, &answer, sizeof answer);
    }
    ::_exit(0);
}

std::string hexCode(ViStatus code) {
    char text[16];
    std::snprintf(text, sizeof text, "%#x", static_cast<unsigned>(code));
    return text;
}

// The file mapped where the child's memory holds `address`; empty when none.
std::string mappedFileAt(pid_t child, std::uintptr_t address) {
    std::ifstream maps("/proc/" + std::to_string(child) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        unsigned long from = 0;
        unsigned long to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx", &from, &to) == 2 && from <= address && address < to) {
            const std::size_t path = line.find('/');
            return path == std::string::npos ? "" : line.substr(path);
        }
    }
    return {};
}

bool isSanitizerLibrary(const std::string& file) {
    return file.find("/libasan") != std::string::npos || file.find("/libtsan") != std::string::npos;
}

// The sanitizer's run-time library in which the child waits on a futex, for ever as the child has no other
// thread: the run-time's allocators have no fork handlers, and a parent's thread held one of their locks at
// the fork. Empty when the child waits elsewhere, or runs.
std::string sanitizerWaiting(pid_t child) {
    // The system call's number, its six arguments, the stack pointer and the instruction pointer.
    std::ifstream syscall("/proc/" + std::to_string(child) + "/syscall");
    std::array<std::string, 9> words;
    for (std::string& word : words)
        syscall >> word;
    if (words[0] != std::to_string(SYS_futex) || words[8].empty())
        return {};
    const std::string library = mappedFileAt(child, std::stoul(words[8], nullptr, 16));
    return isSanitizerLibrary(library) ? library : std::string();
}

// The sanitizer's run-time library in which the child spins for a lock that yields the processor between
// tries, as it does for other locks of the run-time's: every sample of where the child runs, taken as its
// tracer, lies in that library. Empty otherwise, or when the child cannot be traced.
std::string sanitizerSpinning(pid_t child) {
#if defined(__x86_64__)
    if (::ptrace(PTRACE_SEIZE, child, nullptr, nullptr) != 0)
        return {};
    constexpr int kSamples = 5;
    std::string library;
    for (int sample = 0; sample < kSamples; ++sample) {
        user_regs_struct registers{};
        if (::ptrace(PTRACE_INTERRUPT, child, nullptr, nullptr) != 0 ||
            ::waitpid(child, nullptr, __WALL) != child ||
            ::ptrace(PTRACE_GETREGS, child, nullptr, &registers) != 0)
            return {};
        const std::string at = mappedFileAt(child, registers.rip);
        library = isSanitizerLibrary(at) && (library.empty() || library == at) ? at : std::string();
        if (library.empty() || sample + 1 == kSamples)
            break;
        ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
        std::this_thread::sleep_for(milliseconds(20));
    }
    ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
    return library;
#else
    (void)child;
    return {};
#endif
}

enum class Wait { answered, none, heldBySanitizer };

// Waits in short turns, so that a child the sanitizer's run-time holds is given up at once.
Wait awaitAnswer(int in, pid_t child, milliseconds wait, ViStatus& answer, std::string& holder) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        pollfd ready{in, POLLIN, 0};
        if (::poll(&ready, 1, 100) == 1)
            return ::read(in, &answer, sizeof answer) == sizeof answer ? Wait::answered : Wait::none;
        if (kSanitizerRunTime)
            holder = sanitizerWaiting(child);
        if (kSanitizerRunTime && holder.empty() && std::chrono::steady_clock::now() >= deadline)
            holder = sanitizerSpinning(child);
        if (!holder.empty())
            return Wait::heldBySanitizer;
        if (std::chrono::steady_clock::now() >= deadline)
            return Wait::none;
    }
}

// Threads that stay inside calls of every kind until stopped. They rest while a child answers, so that
// the child is not kept from the processor on a machine of few cores.
class BusyParent {
public:
    explicit BusyParent(const Handles& kept, const std::string& folder) {
        const auto loop = [this](auto turn) {
            threads_.emplace_back([this, turn] {
                for (int i = 0; !stop_; ++i) {
                    while (resting_ && !stop_)
                        std::this_thread::sleep_for(milliseconds(1));
                    turn(i);
                }
            });
        };
        ViSession other = VI_NULL;
        open("PXI1Slot4", kSimulated, other);
        loop([other](int i) {
            QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)
            (other, "", QXFGEN_ATTR_ARB_GAIN, 0.25 + 0.25 * (i % 2));
            ViChar revision[256];
            QX_PLUGIN(qxFgenVelmar_revision_query)(other, revision, revision);
        });
        loop([other](int) {
            QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(other, "", QXFGEN_ATTR_ARB_GAIN, -1e9);
            ViStatus code = VI_SUCCESS;
            ViChar text[1024];
            QX_PLUGIN(qxFgenVelmar_GetError)(other, &code, sizeof text, text);
            QX_PLUGIN(qxFgenVelmar_error_message)(other, code, text);
        });
        loop([](int) { openCallAndClose("PXI1Slot5", kSimulated); });
        loop([](int) { openCallAndClose("PXI1Slot3", ""); });
        loop([folder](int i) {
            openCalibrationAndWrite(folder + "/caldata-" + std::to_string(i % 2) + ".xml");
        });
        loop([kept](int) {
            if (QX_PLUGIN(qxFgenVelmar_LockSession)(kept.simulated, VI_NULL) == VI_SUCCESS)
                QX_PLUGIN(qxFgenVelmar_UnlockSession)(kept.simulated, VI_NULL);
        });
        loop([kept](int) {
            std::uint32_t adc = 0;
            QX_PLUGIN(qxVelmarCal_ReadCalADC)(kept.calibration, &adc, nullptr);
        });
        others_ = other;
    }
    ~BusyParent() {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
        QX_PLUGIN(qxFgenVelmar_close)(others_);
    }
    BusyParent(const BusyParent&) = delete;
    BusyParent& operator=(const BusyParent&) = delete;

    // Once every thread is back inside its calls.
    void work() {
        resting_ = false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    void rest() { resting_ = true; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> resting_{false};
    std::vector<std::thread> threads_;
    ViSession others_ = VI_NULL;
};

// How a child that gave no answer ended: it ended by itself, or the watchdog kills it where it waits.
std::string whyNoAnswer(pid_t child, const ChildStep& step) {
    int status = 0;
    std::this_thread::sleep_for(milliseconds(100));
    if (::waitpid(child, &status, WNOHANG) == child) {
        return std::string(step.name) + " ended the child (" +
               (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                    : "exit " + std::to_string(WEXITSTATUS(status))) +
               ")";
    }
    return std::string(step.name) + " did not answer within " + std::to_string(step.wait.count()) + " ms";
}

struct ChildOutcome {
    std::string fault;
    // The sanitizer's library that held the child before it answered all: it is excused.
    std::string excusedBy;
};

// The first fault of one child: a step that did not answer in time (the child is killed there) or answered
// otherwise than expected; empty when none.
ChildOutcome forkAndWatch(const Handles& inherited, BusyParent& busy) {
    int ends[2];
    if (::pipe(ends) != 0)
        return {"no pipe", {}};
    const pid_t child = ::fork();
    if (child == 0)
        answerInChild(ends[1], inherited);
    busy.rest();
    ::close(ends[1]);
    ChildOutcome outcome{child < 0 ? "no fork" : "", {}};
    for (const ChildStep& step : kChildSteps) {
        if (!outcome.fault.empty() || !outcome.excusedBy.empty())
            break;
        ViStatus answer = 0;
        const Wait waited = awaitAnswer(ends[0], child, step.wait, answer, outcome.excusedBy);
        if (waited == Wait::none)
            outcome.fault = whyNoAnswer(child, step);
        else if (waited == Wait::answered && answer != step.expected)
            outcome.fault = std::string(step.name) + " answered " + hexCode(answer);
    }
    ::close(ends[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return outcome;
}

TEST(ForkAmidCallsTest, EveryChildRefusesWhatItInheritedAtOnceAndOpensItsOwn) {
    ASSERT_TRUE(syncLibraryInThePath) << "could not start again with the synchronisation library in the path";
    qxsysapi::testing::setBoards({qxtest::configuredSimulatedBoard(2), qxtest::configuredSimulatedBoard(3),
                                  qxtest::configuredSimulatedBoard(6)});
    const qxxlator::test::TempDirectory folder;
    Handles kept;
    ASSERT_EQ(open("PXI1Slot1", kSimulated, kept.simulated), VI_SUCCESS);
    ASSERT_EQ(open("PXI1Slot2", "", kept.listed), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxVelmarCal_OpenSimulatedSession)(&kept.calibration, nullptr), 0);
    std::vector<std::string> faults;
    int judged = 0;
    int excused = 0;
    std::string excusedBy;
    {
        BusyParent busy(kept, folder.path().string());
        std::thread forking([&] {
            // Children the sanitizer's run-time held are not judged, and others are forked in their place:
            // most of the first ones, while the parent's threads still fill their allocation caches.
            for (int round = 0; judged < kForks && round < kMostForks; ++round) {
                busy.work();
                const ChildOutcome outcome = forkAndWatch(kept, busy);
                if (!outcome.fault.empty())
                    faults.push_back("child " + std::to_string(round) + ": " + outcome.fault);
                if (outcome.excusedBy.empty()) {
                    ++judged;
                } else {
                    ++excused;
                    excusedBy = outcome.excusedBy;
                }
            }
        });
        forking.join();
    }
    std::string listed;
    for (const std::string& fault : faults)
        listed += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << judged << " children failed:" << listed;
    EXPECT_EQ(judged, kForks) << "the sanitizer's run-time held the other children (" << excusedBy << ")";
    if (excused > 0)
        std::cout << excused << " more children were held by " << excusedBy << std::endl;
    QX_PLUGIN(qxVelmarCal_CloseSession)(kept.calibration, nullptr);
    QX_PLUGIN(qxFgenVelmar_close)(kept.listed);
    QX_PLUGIN(qxFgenVelmar_close)(kept.simulated);
}

}  // namespace
