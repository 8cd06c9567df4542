// An application that ends while the loaded plug-in still has work: exit-while-busy <plug-in library>
// <shared-state folder> <scenario>. Scenarios:
//   call-in-flight             a second thread commits standard-function changes on a simulated session in a
//                              loop while main calls exit();
//   calibration-session-open   main returns with a simulated calibration session still open.
// Exits 0 when every step before the exit succeeded and nothing failed on the way out.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxVelmarCal.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"

namespace {

void* plugin = nullptr;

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

int callInFlight() {
    ViSession vi = VI_NULL;
    if (QX_EXPORTED(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                  "Simulate=1,DriverSetup=Model:6634 (2CH)",
                                                  &vi) != VI_SUCCESS ||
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

int calibrationSessionOpen() {
    std::uint64_t session = 0;
    return QX_EXPORTED(qxVelmarCal_OpenSimulatedSession)(&session, nullptr) == 0 && session != 0 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    qxrelocations::testing::relocate("sharedstatedir", argv[2]);
    plugin = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 3;
    }
    if (std::strcmp(argv[3], "call-in-flight") == 0)
        return callInFlight();
    if (std::strcmp(argv[3], "calibration-session-open") == 0)
        return calibrationSessionOpen();
    return 2;
}
