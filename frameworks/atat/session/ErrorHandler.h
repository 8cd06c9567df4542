#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "frameworks/atat/session/TranslateException.h"

namespace atat {

// The guard of one exported call on a session table (Manager, an atat::SessionManager): it carries the
// code the call returns, starting from the caller's status record (0 without one), finds the call's
// session once, and turns the exception that ends a failed call into that code and the record.
// SessionError::raiseInvalidSession(handle) throws the error of a handle that is not listed, naming it.
//
// Lives on the stack of one call, in the caller's thread; its destructor releases the session reference.
template <typename Manager, typename SessionError>
class ErrorHandler {
public:
    using Reference = typename Manager::Reference;

    ErrorHandler(Manager& manager, qxerr::Status* status)
        : manager_(manager), status_(status), code_(status ? status->code : 0) {}
    ErrorHandler(const ErrorHandler&) = delete;
    ErrorHandler& operator=(const ErrorHandler&) = delete;

    template <typename Handle>
    Reference getSession(Handle handle) {
        if (!session_) {
            session_ = manager_.findSession(handle);
            if (!session_)
                SessionError::raiseInvalidSession(handle);
        }
        return session_;
    }

    // Call inside the catch handler of the call. An error replaces the returned code and is merged into
    // the caller's record by the status precedence rule (an error already there stays), as `describe`
    // (void(qxerr::Status&) noexcept) makes it for the caller; anything else changes nothing.
    template <typename Describe>
    void handleException(Describe&& describe) noexcept {
        qxerr::Status failure;
        translateException(failure);
        if (!failure.isError())
            return;
        code_ = failure.code;
        if (!status_ || status_->isError())
            return;
        describe(failure);
        qxerr::Status::mergeFrom(*status_, failure);
    }
    void handleException() noexcept {
        handleException([](qxerr::Status&) noexcept {});
    }

    std::int32_t code() const { return code_; }

private:
    Manager& manager_;
    qxerr::Status* status_;
    std::int32_t code_;
    Reference session_;
};

}  // namespace atat
