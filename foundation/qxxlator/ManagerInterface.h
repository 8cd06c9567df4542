#pragma once

#include "foundation/qxerr/Status.h"
#include "foundation/qxxlator/Xlator.h"

// The entry points of the outside translator manager library "libqxxlator.so.1", bound by name at run
// time when a translation session needs a translator that the library does not register itself. A
// status code below zero means failure; translators come back as the operation record of Xlator.h.
namespace qxxlator {

inline constexpr char kManagerLibraryName[] = "libqxxlator.so.1";

using ManagerSession = void*;
using CreateManagerSessionFn = ManagerSession (*)(qxerr::Status* status);
using DestroyManagerSessionFn = void (*)(ManagerSession session);
using CreateManagerXlatorFn = Xlator* (*)(ManagerSession session, const char* name, qxerr::Status* status,
                                          void* reserved);
using DestroyManagerXlatorFn = void (*)(ManagerSession session, Xlator* xlator);

}  // namespace qxxlator

extern "C" {
qxxlator::ManagerSession qxxlatormgr_createSession(qxerr::Status* status);
void qxxlatormgr_destroySession(qxxlator::ManagerSession session);
qxxlator::Xlator* qxxlatormgr_createXlator(qxxlator::ManagerSession session, const char* name,
                                           qxerr::Status* status, void* reserved);
void qxxlatormgr_destroyXlator(qxxlator::ManagerSession session, qxxlator::Xlator* xlator);
}
