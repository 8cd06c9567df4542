#pragma once

#include "foundation/qxerr/Status.h"

// Loading shared libraries and finding their entry points at run time. Failures are -52005
// ("qxapalerr_invalidParameter") with the debug section "qxdynlib_debug" and the loader's text under
// "internal_error"; the caller decides whether a missing library is an error for it. Any thread may
// call (the loader's error text is per thread).
namespace qxdynlib {

// dlopen with the caller's flags (without RTLD_GLOBAL when the driver itself was loaded into a link-map
// namespace of its own); null without a call when the status already holds an error.
void* load(const char* path, int flags, qxerr::Status& status);
// dlsym; null without a call when the status already holds an error.
void* getSymbol(void* library, const char* name, qxerr::Status& status);
// dlclose; reports nothing.
int unload(void* library);

}  // namespace qxdynlib
