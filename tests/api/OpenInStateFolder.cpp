// An application that opens a simulated session through the loaded plug-in with its shared state in a
// folder of the caller's choice, as a user without root would: open-in-state-folder <plug-in library>
// <shared-state folder> [namespace]. With "namespace" the plug-in and the relocation library it reads
// are loaded into a link-map namespace of their own (dlmopen). Run by root, it first gives up the
// capabilities that pass every permission check, so that the folder's mode holds for it as for its owner.
// Writes the code and the error text of a failed open to stderr and exits with 0 when the open succeeded,
// 1 when it failed.
#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/include/qxFgenVelmar.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"

namespace {

bool dropPermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    return ::syscall(SYS_capset, &header, data) == 0;
}

template <class Function>
Function* exported(void* plugin, const char* name) {
    return reinterpret_cast<Function*>(::dlsym(plugin, name));
}

// The plug-in loaded into a namespace of its own, beside a copy of the relocation library whose state folder
// is the one given; null when the loader refuses.
void* loadInNamespaceOfItsOwn(const char* library, const char* stateFolder) {
    Dl_info relocations{};
    if (::dladdr(reinterpret_cast<void*>(&qxrelocations_testing_setAnswer), &relocations) == 0)
        return nullptr;
    void* copy = ::dlmopen(LM_ID_NEWLM, relocations.dli_fname, RTLD_NOW | RTLD_LOCAL);
    Lmid_t space = LM_ID_BASE;
    if (copy == nullptr || ::dlinfo(copy, RTLD_DI_LMID, &space) != 0)
        return nullptr;
    auto* relocate =
        exported<decltype(qxrelocations_testing_setAnswer)>(copy, "qxrelocations_testing_setAnswer");
    if (relocate == nullptr)
        return nullptr;
    relocate("sharedstatedir", 1, stateFolder);
    return ::dlmopen(space, library, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

int main(int argc, char** argv) {
    const bool ownNamespace = argc == 4 && std::string(argv[3]) == "namespace";
    if (argc != 3 && !ownNamespace)
        return 2;
    if (::geteuid() == 0 && !dropPermissionOverrides())
        return 3;
    qxrelocations::testing::relocate("sharedstatedir", argv[2]);
    void* plugin =
        ownNamespace ? loadInNamespaceOfItsOwn(argv[1], argv[2]) : ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 4;
    }
    auto* open = exported<decltype(qxFgenVelmar_InitWithOptions)>(plugin, "qxFgenVelmar_InitWithOptions");
    auto* getError = exported<decltype(qxFgenVelmar_GetError)>(plugin, "qxFgenVelmar_GetError");
    auto* close = exported<decltype(qxFgenVelmar_close)>(plugin, "qxFgenVelmar_close");
    if (open == nullptr || getError == nullptr || close == nullptr)
        return 5;
    ViSession vi = VI_NULL;
    if (open(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE, "Simulate=1", &vi) == VI_SUCCESS) {
        close(vi);
        return 0;
    }
    ViStatus code = 0;
    const ViInt32 size = getError(VI_NULL, &code, 0, VI_NULL);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 1u, '\0');
    getError(VI_NULL, &code, static_cast<ViInt32>(text.size()), text.data());
    std::fprintf(stderr, "%d\n%s", static_cast<int>(code), text.c_str());
    std::fflush(stderr);
    return 1;
}
