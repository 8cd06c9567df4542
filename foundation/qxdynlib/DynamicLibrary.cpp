#include "foundation/qxdynlib/DynamicLibrary.h"

#include <dlfcn.h>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxdynlib {
namespace {

// Reads the loader's text of the failure just seen, which also clears it for the next caller.
const char* loaderText() {
    return ::dlerror();
}

// -52005 from `site`, with the debug section naming what was not found and the loader's text.
void reportLoaderFailure(qxerr::Status& status, const qxerr::ErrorSite& site, const char* debug,
                         const char* subjectMember, const char* subject, const char* text) {
    if (!qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_invalidParameter.code, site))
        return;
    DebugSection(status)
        .openObject("qxdynlib_debug")
        .addString("debug", debug)
        .addString(subjectMember, subject ? subject : "")
        .closeObject()
        .addLoaderRecord(text);
}

// Whether the module that holds this code was loaded into the program's own link-map namespace, not one
// of its own (dlmopen).
bool inTheProgramsNamespace() {
    static const bool programs = [] {
        Dl_info module{};
        void* map = nullptr;
        Lmid_t space = LM_ID_BASE;
        return ::dladdr1(reinterpret_cast<void*>(&inTheProgramsNamespace), &module, &map, RTLD_DL_LINKMAP) ==
                   0 ||
               map == nullptr || ::dlinfo(map, RTLD_DI_LMID, &space) != 0 || space == LM_ID_BASE;
    }();
    return programs;
}

// The C library stops the process that loads a library RTLD_GLOBAL from a namespace other than the
// program's: there a library is loaded for the driver's namespace alone, where the driver finds it.
int flagsForThisNamespace(int flags) {
    return inTheProgramsNamespace() ? flags : flags & ~RTLD_GLOBAL;
}

}  // namespace

void* load(const char* path, int flags, qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    if (void* library = ::dlopen(path, flagsForThisNamespace(flags)))
        return library;
    reportLoaderFailure(status, QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter),
                        "failed to qxdynlib_load library", "path", path, loaderText());
    return nullptr;
}

void* getSymbol(void* library, const char* name, qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    loaderText();
    void* address = ::dlsym(library, name);
    const char* text = loaderText();
    if (address || !text)
        return address;
    reportLoaderFailure(status, QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter),
                        "failed to get symbol", "qxdynlib_symbol", name, text);
    return nullptr;
}

int unload(void* library) {
    return ::dlclose(library);
}

}  // namespace qxdynlib
