// An application that calls exit() while a call on one of its sessions never returns:
// exit-with-call-in-flight <shared-state folder> <calibration|ivi>. It opens a simulated calibration
// session and a simulated IVI session, runs on a second thread a call on the named one that never returns
// and touches its session now and then (a session freed under it shows as a use after free), and calls
// exit() once that call runs. The closers at exit wait 200 ms for it. Exits 0 when every step succeeded
// and, after the closers, the busy session is still there and the idle one closed; says on stderr what
// went wrong otherwise.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "api/include/qxVelmarCal.h"
#include "cal/CalExportCall.h"
#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "iviPlugin/session/SessionCallFrame.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "miivi/session/LanguageAccessor.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"

namespace {

using namespace qxVelmarQXFgenPlugin;

bool calibrationBusy = false;
ViSession vi = VI_NULL;
std::atomic<bool> callRunning{false};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::_Exit(4);
}

template <typename Handle>
bool lists(const std::vector<Handle>& handles, Handle handle) {
    for (const Handle listed : handles) {
        if (listed == handle)
            return true;
    }
    return false;
}

// Registered before any session opens, so it runs after the closers at exit.
void checkAfterClosers() {
    if (lists(miivi::sessionRegistry().handles(), vi) != !calibrationBusy)
        fail(calibrationBusy ? "the idle IVI session was not closed at exit"
                             : "the busy IVI session was closed");
    if (!calSessionManager.handles().empty())
        fail("a calibration session is still listed after exit");
}

// The session is read now and then; the atomic store keeps the read.
std::atomic<std::size_t> lastRead{0};

template <typename Read>
[[noreturn]] void readForEver(Read read) {
    callRunning = true;
    for (;;) {
        lastRead = read();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    calibrationBusy = std::string(argv[2]) == "calibration";
    qxrelocations::testing::relocate("sharedstatedir", argv[1]);
    qxsysq::testing::rebuildRelocationTable();
    qxhtl::testing::setExitWaitLimit(std::chrono::milliseconds(200));
    std::atexit(checkAfterClosers);

    std::uint64_t handle = 0;
    if (qxVelmarCal_OpenSimulatedSession(&handle, nullptr) != 0)
        fail("the calibration session did not open");
    OpenContext context;
    context.errorAccessor = &miivi::errorAccessor();
    try {
        ViSessionManager::initWithOptionString("PXI1Slot2", "Simulate=1,DriverSetup=Model:6634 (2CH)",
                                               context, &vi);
    } catch (...) {
        fail("the IVI session did not open");
    }

    std::thread([handle] {
        if (calibrationBusy) {
            calExport::onSession(handle, nullptr, [](VelmarCalSession& session) {
                readForEver([&] { return session.getName().size(); });
            });
        } else {
            sessionCall::onSession<sessionCall::Hook::skip>(
                vi, [](Session& session) { readForEver([&] { return session.resourceName().size(); }); });
        }
    }).detach();
    while (!callRunning)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::exit(0);
}
