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

}  // namespace

void* load(const char* path, int flags, qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    if (void* library = ::dlopen(path, flags))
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
