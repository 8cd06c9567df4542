/*
 * Loads the engine and fills one function pointer for each listed name, gathering failures in one
 * status checked at the end.
 */
#include "selfcal/EngineBinding.h"

#include <dlfcn.h>

#include "foundation/qxdynlib/DynamicLibrary.h"
#include "foundation/qxerr/Exception.h"

namespace qx6634selfcal {

EngineBinding::EngineBinding() {
    qxerr::Status status;
    library_ = qxdynlib::load(kEngineFileName, RTLD_NOW | RTLD_LOCAL, status);
#define QX_SELFCAL_ENGINE_RESOLVE(name) \
    name = reinterpret_cast<decltype(name)>(qxdynlib::getSymbol(library_, #name, status));
    QX_SELFCAL_ENGINE_FUNCTIONS(QX_SELFCAL_ENGINE_RESOLVE)
#undef QX_SELFCAL_ENGINE_RESOLVE
    if (status.isError()) {
        // The destructor does not run for an object whose constructor throws, so the library is
        // unloaded here.
        if (library_)
            qxdynlib::unload(library_);
        qxerr::throwStatus(status);
    }
}

EngineBinding::~EngineBinding() {
    qxdynlib::unload(library_);
}

}  // namespace qx6634selfcal
