#pragma once

#include <cstddef>

#include "foundation/qxerr/Status.h"
#include "foundation/qxxlator/Xlator.h"
#include "platform/qxxlator/qxxlatormgr.h"

// The entry points of the outside translator manager library (its own header, qxxlatormgr.h), bound by
// name at run time when a translation session needs a translator that the library does not register
// itself. A status code below zero means failure. The manager's status and translator record are this
// library's Status and Xlator, so its functions are called through the types below.
namespace qxxlator {

inline constexpr char kManagerLibraryName[] = QXXLATORMGR_LIBRARY_NAME;

static_assert(sizeof(qxxlatormgr_Status) == sizeof(qxerr::Status));
static_assert(offsetof(qxxlatormgr_Status, code) == offsetof(qxerr::Status, code));
static_assert(offsetof(qxxlatormgr_Status, capacity) == offsetof(qxerr::Status, capacity));
static_assert(offsetof(qxxlatormgr_Status, reallocate) == offsetof(qxerr::Status, reallocate));
static_assert(offsetof(qxxlatormgr_Status, detail) == offsetof(qxerr::Status, detail));
static_assert(sizeof(qxxlatormgr_Xlator) == sizeof(Xlator));
static_assert(offsetof(qxxlatormgr_Xlator, destroy) == offsetof(Xlator, destroy));
static_assert(offsetof(qxxlatormgr_Xlator, getStaticDesc) == offsetof(Xlator, getStaticDesc));
static_assert(offsetof(qxxlatormgr_Xlator, getDynamicDesc) == offsetof(Xlator, getDynamicDesc));

using ManagerSession = qxxlatormgr_Session;
using CreateManagerSessionFn = ManagerSession (*)(qxerr::Status* status);
using DestroyManagerSessionFn = void (*)(ManagerSession session);
using CreateManagerXlatorFn = Xlator* (*)(ManagerSession session, const char* name, qxerr::Status* status,
                                          void* reserved);
using DestroyManagerXlatorFn = void (*)(ManagerSession session, Xlator* xlator);

}  // namespace qxxlator
