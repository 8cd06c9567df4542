/*
 * Generates the IviWrapper methods from the rows of IviOperations.def. For each row
 * QX_IVI_OPERATION checks the engine function's signature at compile time, then defines a method
 * that calls it and treats the result by the policy the row names.
 */
#include "miivi/iviwrapper/IviWrapper.h"

#include <type_traits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "miivi/iviwrapper/StatusPolicy.h"

namespace miivi {

// Stops the build if the function's first parameter is not a ViSession.
#define QX_IVI_CHECK_SESSION(function) \
    static_assert(std::is_same_v<::miivi::detail::EngineParameter<&::function, 0>, ViSession>, #function);
#define QX_IVI_CHECK_NONE(function)
#define QX_IVI_CHECK_RESULT_STANDARD(function) \
    static_assert(std::is_same_v<::miivi::detail::EngineResult<&::function>, ViStatus>, #function);
#define QX_IVI_CHECK_RESULT_BUFFER QX_IVI_CHECK_RESULT_STANDARD
// PASS hands the result back untouched, so its type is not restricted.
#define QX_IVI_CHECK_RESULT_PASS(function)

// The site is expanded on the operation's row, so each operation throws from a line of its own.
#define QX_IVI_SITE const ::qxerr::ErrorSite& site = QXERR_FORWARDED_SITE(::qxerr::forwarded::error);
#define QX_IVI_BODY_STANDARD(call) \
    QX_IVI_SITE                    \
    return ::miivi::detail::applyStatusPolicy(call, noThrow, session_, site);
// Takes no session, because a positive result is a size and is not recorded as a warning.
#define QX_IVI_BODY_BUFFER(call) \
    QX_IVI_SITE                  \
    return ::miivi::detail::applyBufferPolicy(call, noThrow, site);
#define QX_IVI_BODY_PASS(call) return call;

// The row's count leaves out the leading parameters that the handle kind supplies, so those are
// added before comparing with the function's arity.
#define QX_IVI_OPERATION(policy, handle, name, function, count)                                          \
    QX_IVI_CHECK_##handle(function) QX_IVI_CHECK_RESULT_##policy(function) static_assert(                \
        ::miivi::detail::EngineSignature<decltype(&::function)>::arity == QX_IVI_FIRST_##handle + count, \
        #function " takes another number of parameters");                                                \
    QX_IVI_DECLARE_##policy(IviWrapper::name, function, handle, count) {                                 \
        QX_IVI_BODY_##policy(QX_IVI_CALL_##handle(function, count))                                      \
    }
#include "miivi/iviwrapper/IviOperations.def"
#undef QX_IVI_OPERATION

}  // namespace miivi
