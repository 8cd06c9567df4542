/*
 * Expands one table of exports into the extern "C" functions of the routing adaptor. Each row of
 * the table names a frame, and the frame decides which parameters are added and how the row's
 * expression is run: inside withStatus, inside quietly, or directly. The helpers in detail create
 * the session and turn interface pointers into references, and reportFailure translates an
 * exception in flight into a status.
 */
#include "qxarkra/routingAdaptorInterface/routingAdaptorExports.h"

#include "foundation/identity/Export.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxarkra/ARKRoutingAdaptor.h"
#include "qxarkra/routingAdaptorInterface/RoutingAdaptorBoundary.h"

namespace qxark::exports {

// Must be called from inside a catch handler: the bare throw rethrows the exception being handled,
// and with none active it would end the process.
void reportFailure(qxerr::Status& status) noexcept {
    try {
        throw;
    } catch (qxerr::Exception& failure) {
        qxerr::Status::mergeFrom(status, failure.status());
    } catch (const std::bad_alloc&) {
        qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_memoryFull_tStatus.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull_tStatus));
    } catch (...) {
        qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::ERR_GENERIC.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::ERR_GENERIC));
    }
}

namespace detail {

using exports::kApiVersion;

qxark::ARKRoutingAdaptorSession* createSession(const char* devicePath, qxroco::ReallocFunction reallocate,
                                               qxroco::DemotionFunction demotion, void* context) {
    return new qxark::ARKRoutingAdaptorSession(devicePath, reallocate, demotion, context);
}

// A null pointer becomes a thrown invalid-parameter entry here, before a reference to it can be
// formed.
qxroco::RoutingAdaptorSessionInterface& sessionOf(qxroco::RoutingAdaptorSessionInterface* session) {
    if (!session)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter);
    return *session;
}

qxroco::TerminalIteratorInterface& iteratorOf(qxroco::TerminalIteratorInterface* iterator) {
    if (!iterator)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter);
    return *iterator;
}

}  // namespace detail
}  // namespace qxark::exports

// The expression arrives as __VA_ARGS__ so that commas inside it survive. It can name
// callerStatus; the cast to void keeps rows that don't from causing an unused-parameter warning.
#define QXROCO_RA_BODY_status(Result, ...)                                                         \
    return qxark::exports::withStatus<Result>(status, [&](qxerr::Status& callerStatus) -> Result { \
        (void)callerStatus;                                                                        \
        return __VA_ARGS__;                                                                        \
    })
#define QXROCO_RA_BODY_quiet(Result, ...) qxark::exports::quietly([&] { __VA_ARGS__; })
#define QXROCO_RA_BODY_endQuery(Result, ...) \
    return qxark::exports::quietly<Result>([&] { return __VA_ARGS__; }, true)
// No wrapper stands around this expression, so an exception from it would leave the extern "C"
// function; use the frame for expressions that cannot throw.
#define QXROCO_RA_BODY_plain(Result, ...) return __VA_ARGS__

// The frame name is pasted into two macro names, so a new frame needs both a QXROCO_RA_PARAMETERS_
// and a QXROCO_RA_BODY_ macro.
#define QXROCO_RA_DEFINE(frame, Result, name, parameters, ...)                        \
    extern "C" QX_EXPORT Result                                                       \
        qxroco_ra_qx6634qxfgenplugin_##name QXROCO_RA_PARAMETERS_##frame parameters { \
        using namespace qxark::exports;                                               \
        QXROCO_RA_BODY_##frame(Result, __VA_ARGS__);                                  \
    }

QXROCO_RA_EXPORTS(QXROCO_RA_DEFINE)

#undef QXROCO_RA_DEFINE
#undef QXROCO_RA_BODY_status
#undef QXROCO_RA_BODY_quiet
#undef QXROCO_RA_BODY_endQuery
#undef QXROCO_RA_BODY_plain
