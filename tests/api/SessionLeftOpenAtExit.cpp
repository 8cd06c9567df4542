// An application that opens a simulated session through the loaded plug-in and returns from main without
// closing it: session-left-open <plug-in library> <shared-state folder>. Exits 0 when the session opened
// and nothing failed on the way out.
#include <dlfcn.h>

#include <cstdio>

#include "api/include/qxFgenVelmar.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    qxrelocations::testing::relocate("sharedstatedir", argv[2]);
    void* plugin = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 3;
    }
    auto* open = reinterpret_cast<decltype(&qxFgenVelmar_InitWithOptions)>(
        ::dlsym(plugin, "qxFgenVelmar_InitWithOptions"));
    ViSession vi = VI_NULL;
    if (open == nullptr || open(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                "Simulate=1,DriverSetup=Model:6634 (2CH)", &vi) != VI_SUCCESS)
        return 4;
    return 0;
}
