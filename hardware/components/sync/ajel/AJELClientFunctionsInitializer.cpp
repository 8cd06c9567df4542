#include "hardware/components/sync/ajel/AJELClientFunctionsInitializer.h"

#include <dlfcn.h>

#include "foundation/qxdynlib/DynamicLibrary.h"

namespace ajel_wrapper {

AJELClientFunctionsInitializerImpl::AJELClientFunctionsInitializerImpl(AJELEntryPoints& entryPoints)
    : library_(qxdynlib::load(QXAJEL_LIBRARY_NAME, RTLD_NOW | RTLD_GLOBAL, loadStatus_)) {
#define AJEL_RESOLVE(name, Result, parameters, arguments) \
    entryPoints.name =                                    \
        reinterpret_cast<Result(*) parameters>(qxdynlib::getSymbol(library_, "qxajel_" #name, loadStatus_));
    QXAJEL_ENTRY_POINTS(AJEL_RESOLVE)
#undef AJEL_RESOLVE
}

AJELClientFunctionsInitializerImpl::~AJELClientFunctionsInitializerImpl() {
    if (library_)
        qxdynlib::unload(library_);
}

bool AJELClientFunctionsInitializerImpl::checkFunctionsLoaded(qxerr::Status& status) {
    if (!loadStatus_.isError())
        return true;
    qxerr::Status::assign(status, loadStatus_);
    return false;
}

}  // namespace ajel_wrapper
