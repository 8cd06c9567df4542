/*
 * Fills a RoCoLib table by expanding the QXROCOAPI_ENTRY_POINTS list into one symbol lookup per
 * entry, so that list alone decides which pointers are sought and under which names.
 */
#include "rocout/RoCoLib.h"

#include <cstdio>

#include "foundation/qxdynlib/DynamicLibrary.h"

namespace qxrocoapi::dynlib {
namespace {

template <typename Function>
void bindOne(void* library, Function& entry, const char* tableName, qxerr::Status& status, const char* prefix,
             const char* suffix) {
    char symbol[256];
    // snprintf cuts the composed name at 255 characters and always ends it with a null.
    std::snprintf(symbol, sizeof symbol, "%s%s%s", prefix, tableName, suffix);
    // Each lookup starts from a clean status, so an earlier missing name is not carried into it.
    qxerr::Status lookup;
    entry = reinterpret_cast<Function>(qxdynlib::getSymbol(library, symbol, lookup));
    qxerr::Status::mergeCopy(status, lookup);
}

}  // namespace

void bindEntryPoints(void* library, RoCoLib& table, qxerr::Status& status, const char* prefix,
                     const char* suffix) {
    if (status.isError())
        return;
#define QXROCOAPI_BIND(name, Result, parameters, arguments, use) \
    bindOne(library, table.name##_, "qxrocoapi_" #name, status, prefix, suffix);
    QXROCOAPI_ENTRY_POINTS(QXROCOAPI_BIND)
#undef QXROCOAPI_BIND
}

}  // namespace qxrocoapi::dynlib
