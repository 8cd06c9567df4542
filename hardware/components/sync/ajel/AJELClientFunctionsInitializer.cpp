#include "hardware/components/sync/ajel/AJELClientFunctionsInitializer.h"

#include <dlfcn.h>

#include <atomic>
#include <new>

#include "foundation/qxdynlib/DynamicLibrary.h"

namespace ajel_wrapper {
namespace {

// The library and its entry points, found once for the process.
struct LoadedLibrary {
    void* handle = nullptr;
    AJELEntryPoints entryPoints;
};

std::atomic<const LoadedLibrary*> loadedLibrary{nullptr};

void resolveEntryPoints(void* library, AJELEntryPoints& entryPoints, qxerr::Status& status) {
#define AJEL_RESOLVE(name, Result, parameters, arguments) \
    entryPoints.name =                                    \
        reinterpret_cast<Result(*) parameters>(qxdynlib::getSymbol(library, "qxajel_" #name, status));
    QXAJEL_ENTRY_POINTS(AJEL_RESOLVE)
#undef AJEL_RESOLVE
}

// A library loaded whole stays loaded, and its entry points found, until the process ends: no later session
// calls the loader, whose lock a child made by fork may have inherited taken by a thread of its parent's.
// One that did not load whole is unloaded, and the next session tries again.
const LoadedLibrary* loadLibrary(AJELEntryPoints& entryPoints, qxerr::Status& status) {
    if (const LoadedLibrary* loaded = loadedLibrary.load(std::memory_order_acquire))
        return loaded;
    void* handle = qxdynlib::load(QXAJEL_LIBRARY_NAME, RTLD_NOW | RTLD_GLOBAL, status);
    resolveEntryPoints(handle, entryPoints, status);
    auto* made = status.isError() ? nullptr : new (std::nothrow) LoadedLibrary{handle, entryPoints};
    const LoadedLibrary* expected = nullptr;
    if (made && loadedLibrary.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        return made;
    delete made;
    if (handle)
        qxdynlib::unload(handle);
    return expected;
}

}  // namespace

AJELClientFunctionsInitializerImpl::AJELClientFunctionsInitializerImpl(AJELEntryPoints& entryPoints) {
    if (const LoadedLibrary* loaded = loadLibrary(entryPoints, loadStatus_)) {
        entryPoints = loaded->entryPoints;
        qxerr::Status::assign(loadStatus_, qxerr::Status());
    }
}

bool AJELClientFunctionsInitializerImpl::checkFunctionsLoaded(qxerr::Status& status) {
    if (!loadStatus_.isError())
        return true;
    qxerr::Status::assign(status, loadStatus_);
    return false;
}

}  // namespace ajel_wrapper
